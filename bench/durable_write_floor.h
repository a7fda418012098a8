#ifndef SCHIFFLI_BENCH_DURABLE_WRITE_FLOOR_H
#define SCHIFFLI_BENCH_DURABLE_WRITE_FLOOR_H

#include <cstddef>
#include <string>
#include <vector>

// The floor of a batch: the same number of bytes written to every target by
// `threads` threads, each file the way a save must (temporary file flushed
// to disk, renamed over the target), and the targets' folder flushed once at
// the end. Returns the seconds taken.
double DurableWriteFloorSeconds(const std::vector<std::string>& targets, std::size_t bytes,
                                unsigned threads);

#endif
