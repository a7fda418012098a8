#ifndef SCHIFFLI_TESTS_NEEDLES_PATTERN_BYTES_H
#define SCHIFFLI_TESTS_NEEDLES_PATTERN_BYTES_H

#include "schiffli/needles/needles_pattern.h"
#include "tests/support/test_files.h"

// The packed bytes of a pattern, for hex comparisons.
inline Bytes PatternBytes(const TevSaurerNeedlesPattern& p) {
    return Bytes(p.getNeedlesPattern(), p.getNeedlesPattern() + p.getNeedlesPatternSize());
}

// A pattern of the given needles whose packed bytes are given in hex.
inline TevSaurerNeedlesPattern MakePattern(unsigned int needles, const std::string& hex,
                                           unsigned int rapport = 1) {
    const Bytes bytes = FromHex(hex);
    TevSaurerNeedlesPattern p(needles);
    p.setNeedlesPattern(needles, bytes.data());
    p.setRapport(rapport);
    return p;
}

#endif
