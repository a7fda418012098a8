// Each case times the converter and, in the same iteration, its I/O floor, so
// that the ratio between them holds on a busy machine.
#include "bench/bench_design.h"
#include "bench/bench_files.h"
#include "bench/whole_read_floor.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

const TevXArray<TevStitch>& Design(int n) {
    static std::map<int, TevXArray<TevStitch>> cache;
    auto it = cache.find(n);
    if (it == cache.end())
        it = cache.emplace(n, MakeBenchDesign(n)).first;
    return it->second;
}

std::string PathFor(const char* ext, int n) {
    return BenchDir() + "/design-" + std::to_string(n) + "." + ext;
}

std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

// The seconds of the converter and of its floor, iteration by iteration.
struct Timings {
    double op = 0, floor = 0;
    std::vector<double> own;

    void Add(double opSeconds, double floorSeconds) {
        op += opSeconds;
        floor += floorSeconds;
        own.push_back(opSeconds - floorSeconds);
    }

    // What the converter adds to its floor in a typical iteration: a median,
    // since one slow fsync in either would swing a mean by more than the
    // converter costs.
    double MedianOwn() {
        std::nth_element(own.begin(), own.begin() + std::ptrdiff_t(own.size() / 2), own.end());
        return own[own.size() / 2];
    }
};

void Report(benchmark::State& state, int n, std::size_t bytes, Timings& t) {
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

void Save(benchmark::State& state, const char* ext) {
    const int n = int(state.range(0));
    TevXArray<TevStitch> design = Design(n);
    const std::string path = PathFor(ext, n);
    const std::string floorPath = path + ".floor-target";
    CSaurerFile converter;
    Timings t;
    for (auto _ : state) {
        const auto start = Clock::now();
        if (!converter.Save(Wide(path).c_str(), design))
            throw std::runtime_error("save failed");
        const double s = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(s);
        t.Add(s, WriteFloorSeconds(floorPath, FileSize(path)));
    }
    Report(state, n, FileSize(path), t);
}

void Read(benchmark::State& state, const char* ext) {
    const int n = int(state.range(0));
    const std::string path = PathFor(ext, n);
    CSaurerFile converter;
    {
        TevXArray<TevStitch> design = Design(n);
        if (!converter.Save(Wide(path).c_str(), design))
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
            if (!converter.Read(Wide(path).c_str(), back))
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
    Report(state, n, FileSize(path), t);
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
