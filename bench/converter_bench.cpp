// Each case times the converter and, in the same iteration, its I/O floor, so
// that the ratio between them holds on a busy machine.
#include "bench/bench_design.h"
#include "bench/bench_files.h"
#include "bench/bench_timings.h"
#include "bench/whole_read_floor.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

void Save(benchmark::State& state, const char* ext) {
    const int n = int(state.range(0));
    TevXArray<TevStitch> design = BenchDesign(n);
    const std::string path = BenchPath(ext, n);
    const std::string floorPath = path + ".floor-target";
    CSaurerFile converter;
    Timings t;
    for (auto _ : state) {
        const auto start = Clock::now();
        if (!converter.Save(WidePath(path).c_str(), design))
            throw std::runtime_error("save failed");
        const double s = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(s);
        t.Add(s, WriteFloorSeconds(floorPath, FileSize(path)));
    }
    ReportTimings(state, n, FileSize(path), t);
}

void Read(benchmark::State& state, const char* ext) {
    const int n = int(state.range(0));
    const std::string path = BenchPath(ext, n);
    CSaurerFile converter;
    {
        TevXArray<TevStitch> design = BenchDesign(n);
        if (!converter.Save(WidePath(path).c_str(), design))
            throw std::runtime_error("save failed");
    }
    Timings t;
    double whole = 0;
    for (auto _ : state) {
        int length = 0;
        double s = 0;
        {
            TevXArray<TevStitch> back;
            const auto start = Clock::now();
            if (!converter.Read(WidePath(path).c_str(), back))
                throw std::runtime_error("read failed");
            s = std::chrono::duration<double>(Clock::now() - start).count();
            state.SetIterationTime(s);
            benchmark::DoNotOptimize(back.data());
            length = back.length();
        }
        // Each floor runs alone, as the read did, so none of them finds the
        // memory of another in its way.
        t.Add(s, ReadFloorSeconds(path));
        whole += WholeReadFloorSeconds(path, length);
    }
    ReportTimings(state, n, FileSize(path), t);
    // Reading the file is the read's floor. Reading it and building a list
    // as long as the read's is the floor of a whole read; the part of the
    // read beyond that is the reader's own.
    state.counters["whole_read_floor_ns_per_stitch"] = whole / double(state.iterations()) / n * 1e9;
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (int n : {10000, 100000, 1000000, 10000000})
        b->Arg(n);
    // A second per case at least: the fsync in every save varies a lot on a busy disk.
    b->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
}

BENCHMARK_CAPTURE(Save, T15, "t15")->Apply(Sizes);
BENCHMARK_CAPTURE(Read, T15, "t15")->Apply(Sizes);
BENCHMARK_CAPTURE(Save, PAT, "pat")->Apply(Sizes);
BENCHMARK_CAPTURE(Read, PAT, "pat")->Apply(Sizes);

} // namespace
