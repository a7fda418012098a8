#ifndef SCHIFFLI_BENCH_BENCH_TIMINGS_H
#define SCHIFFLI_BENCH_BENCH_TIMINGS_H

#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

// The seconds of an operation and of its floor, iteration by iteration.
struct Timings {
    double op = 0, floor = 0;
    std::vector<double> own;

    void Add(double opSeconds, double floorSeconds);

    // What the operation adds to its floor in a typical iteration: a median,
    // since one slow fsync in either would swing a mean by more than the
    // operation costs.
    double MedianOwn();
};

// The counters every case of n stitches reports: ns_per_stitch, its floor's,
// their ratio and own_ns_per_stitch.
void ReportTimings(benchmark::State& state, int n, std::size_t bytes, Timings& t);

#endif
