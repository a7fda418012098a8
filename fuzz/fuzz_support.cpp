/*
 * Gives harnesses their start hook, file storage and failure exit. The hook runs before the first
 * input: with a seed folder set it has the harness fill it and ends the process, otherwise fuzzing
 * goes on. Seeds and scratch files pass through one writer, which fails the run when it cannot
 * write.
 */
#include "fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

fs::path& seedDir() {
    static fs::path dir;
    return dir;
}

// This process's scratch folder, removed when the run ends normally.
struct Scratch {
    Scratch() {
        // In memory where possible: every save syncs its file to the disk.
        std::error_code ec;
        const char* given = std::getenv("SCHIFFLI_FUZZ_SCRATCH");
        const fs::path base = given                              ? fs::path(given)
                              : fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm")
                                                                 : fs::temp_directory_path();
        // The process id keeps the folders of concurrent runs apart.
        dir = base / ("schiffli-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    ~Scratch() {
        // The overload with an error code reports a failed removal without throwing, which a
        // destructor must not do.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

const fs::path& scratchDir() {
    // Made on the first call and destroyed at normal exit. Fail aborts, which skips destructors,
    // so the folder then stays behind.
    static const Scratch scratch;
    return scratch.dir;
}

void writeFile(const fs::path& file, const void* data, std::size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), std::streamsize(size));
    // A file that did not open ends here too, because writing to it leaves the stream failed.
    if (!out)
        Fail("cannot write a scratch or seed file");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* dir = std::getenv("SCHIFFLI_FUZZ_SEEDS");
    if (!dir)
        return 0;
    // Must be set before WriteSeeds, since SaveSeed places each name under it.
    seedDir() = dir;
    fs::create_directories(seedDir());
    WriteSeeds();
    // Returning would let libFuzzer start its run.
    std::exit(0);
}

void SaveSeed(const std::string& name, const FuzzBytes& bytes) {
    writeFile(seedDir() / name, bytes.data(), bytes.size());
}

void SaveSeed(const std::string& name, const std::string& text) {
    writeFile(seedDir() / name, text.data(), text.size());
}

std::wstring ScratchPath(const std::string& name) {
    return (scratchDir() / name).wstring();
}

void WriteScratch(const std::wstring& path, const std::uint8_t* data, std::size_t size) {
    writeFile(path, data, size);
}

FuzzBytes ReadScratch(const std::wstring& path) {
    std::error_code ec;
    FuzzBytes bytes(std::size_t(fs::file_size(fs::path(path), ec)));
    std::ifstream in(fs::path(path), std::ios::binary);
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
    // Keeps only the bytes that were really read.
    bytes.resize(std::size_t(in.gcount()));
    return bytes;
}

void Fail(const char* what) {
    std::fprintf(stderr, "property violated: %s\n", what);
    std::fflush(stderr);
    std::abort();
}
