#ifndef SCHIFFLI_TESTS_TOOLS_MACHINE_NEEDLE_FIXTURES_H
#define SCHIFFLI_TESTS_TOOLS_MACHINE_NEEDLE_FIXTURES_H

#include "schiffli/schiffli.h"
#include "tests/support/test_files.h"

#include <filesystem>
#include <initializer_list>

// Every k-th needle of the 1008 from needle `from` on.
inline TevSaurerNeedlesPattern EveryNth(unsigned k, unsigned from = 0, unsigned rapport = 1) {
    TevSaurerNeedlesPattern p;
    for (unsigned n = from; n < 1008; n += k)
        p.setNeedle(n, 1);
    p.setRapport(rapport);
    return p;
}

inline TevSaurerNeedlesPattern OnlyNeedles(std::initializer_list<unsigned> needles,
                                           unsigned count = 1008) {
    TevSaurerNeedlesPattern p(count);
    for (unsigned n : needles)
        p.setNeedle(n, 1);
    return p;
}

// Written by the library's own export; the file is the path with ".NPF".
inline void ExportNpf(const std::filesystem::path& path,
                      std::initializer_list<TevSaurerNeedlesPattern> patterns) {
    TevSaurerNPArray array;
    array.assign(patterns.begin(), patterns.end());
    ASSERT_TRUE(array.exp(Wide(path).c_str()));
}

#endif
