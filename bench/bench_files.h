#ifndef SCHIFFLI_BENCH_BENCH_FILES_H
#define SCHIFFLI_BENCH_BENCH_FILES_H

#include "schiffli/host/large_block.h"

#include <cstddef>
#include <memory>
#include <string>

// A scratch folder for the benchmark's files, made once per process.
std::string BenchDir();

// A scratch folder on a file system in memory, where a durable save costs
// what a plain write does, made once per process.
std::string MemoryBenchDir();

// The file of the n-stitch design in the scratch folder: design-<n>.<ext>.
std::string BenchPath(const char* ext, int n);

// A path of plain ASCII in the wide form the library takes.
std::wstring WidePath(const std::string& path);

// The I/O floor of a save: the same number of bytes written to a new file
// the way a save must (temporary file, flushed to disk, renamed over the
// target, the folder flushed). Returns the seconds taken.
double WriteFloorSeconds(const std::string& target, std::size_t bytes);

// The I/O floor of a read: the whole file read into memory. Returns the
// seconds taken.
double ReadFloorSeconds(const std::string& path);

// The whole file, read into memory the plain way, in storage taken as the
// library takes it (a very large file on huge pages), so that no floor pays
// for memory more than the converter does; its size goes to size.
struct FreeFileBytes {
    std::size_t size;
    void operator()(char* p) const { LargeBlockAllocator<char>().deallocate(p, size); }
};
using FileBytes = std::unique_ptr<char[], FreeFileBytes>;
FileBytes ReadFileBytes(const std::string& path, std::size_t& size);

std::size_t FileSize(const std::string& path);

#endif
