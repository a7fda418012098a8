#ifndef SCHIFFLI_FUZZ_FUZZ_SUPPORT_H
#define SCHIFFLI_FUZZ_FUZZ_SUPPORT_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Every harness links fuzz_support.cpp, which gives it two modes: the usual
// libFuzzer run, and (with SCHIFFLI_FUZZ_SEEDS=<dir>) writing its seed corpus
// into <dir> with the project's own writers, then exiting.

using FuzzBytes = std::vector<unsigned char>;

// Defined by each harness: writes its seeds with SaveSeed.
void WriteSeeds();

// Stores one seed of the corpus being written.
void SaveSeed(const std::string& name, const FuzzBytes& bytes);
void SaveSeed(const std::string& name, const std::string& text);

// A file of this process's own scratch folder, so that harnesses running side
// by side never share one. The folder is made in SCHIFFLI_FUZZ_SCRATCH when
// set, else in memory (/dev/shm) where there is one.
std::wstring ScratchPath(const std::string& name);
void WriteScratch(const std::wstring& path, const std::uint8_t* data, std::size_t size);
FuzzBytes ReadScratch(const std::wstring& path);

// A property that does not hold is a finding: report it and stop, so that
// libFuzzer keeps the input that broke it.
[[noreturn]] void Fail(const char* what);
inline void Require(bool holds, const char* what) {
    if (!holds)
        Fail(what);
}

#endif
