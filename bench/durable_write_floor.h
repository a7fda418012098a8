#ifndef SCHIFFLI_BENCH_DURABLE_WRITE_FLOOR_H
#define SCHIFFLI_BENCH_DURABLE_WRITE_FLOOR_H

#include <cstddef>
#include <string>
#include <vector>

// The floor of a batch: the same number of bytes written to every target by
// `threads` threads, durably and in groups as batch writes them: each thread
// writes the temporary files of a group, puts them on disk with one syncfs,
// renames each over its target and syncs the folder. The targets share one
// folder. Returns the seconds taken.
double DurableWriteFloorSeconds(const std::vector<std::string>& targets, std::size_t bytes,
                                unsigned threads);

#endif
