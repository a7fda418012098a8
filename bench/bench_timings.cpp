#include "bench/bench_timings.h"

#include <algorithm>
#include <cstdint>

void Timings::Add(double opSeconds, double floorSeconds) {
    op += opSeconds;
    floor += floorSeconds;
    own.push_back(opSeconds - floorSeconds);
}

double Timings::MedianOwn() {
    std::nth_element(own.begin(), own.begin() + std::ptrdiff_t(own.size() / 2), own.end());
    return own[own.size() / 2];
}

void ReportTimings(benchmark::State& state, int n, std::size_t bytes, Timings& t) {
    const double iterations = double(state.iterations());
    state.SetItemsProcessed(state.iterations() * n);
    state.SetBytesProcessed(state.iterations() * std::int64_t(bytes));
    state.counters["ns_per_stitch"] = t.op / iterations / n * 1e9;
    state.counters["floor_ns_per_stitch"] = t.floor / iterations / n * 1e9;
    state.counters["ratio_to_floor"] = t.op / t.floor;
    // The figure that should stay flat across sizes, where the floor's fixed
    // costs (an fsync) dominate small files.
    state.counters["own_ns_per_stitch"] = t.MedianOwn() / n * 1e9;
}
