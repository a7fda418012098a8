// A conversion as the tool makes it, which reads its output back and
// compares it with the design, against the same conversion without that
// (load and save alone), both in each iteration, so that the ratio between
// them holds on a busy machine.
#include "bench/bench_design.h"
#include "bench/bench_files.h"
#include "tools/schiffli/convert/conversion.h"
#include "tools/schiffli/formats/design_io.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <stdexcept>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::string Input(const char* ext, int n) {
    const std::string path = BenchDir() + "/convert-in-" + std::to_string(n) + "." + ext;
    std::string error;
    if (!SaveDesign(path, DesignOptions(), MakeBenchDesign(n), error))
        throw std::runtime_error(error);
    return path;
}

void Convert(benchmark::State& state, const char* from, const char* to) {
    const int n = int(state.range(0));
    const std::string input = Input(from, n);
    const std::string output = BenchDir() + "/convert-out-" + std::to_string(n) + "." + to;
    const DesignOptions options;
    double checked = 0, plain = 0;
    for (auto _ : state) {
        std::string error;
        auto start = Clock::now();
        {
            Design design;
            if (!LoadDesign(input, options, design, error) ||
                !SaveDesign(output, options, design, error))
                throw std::runtime_error(error);
        }
        plain += SecondsSince(start);
        start = Clock::now();
        Conversion done;
        if (!ConvertFile(input, output, options, false, done, error))
            throw std::runtime_error(error);
        const double s = SecondsSince(start);
        checked += s;
        state.SetIterationTime(s);
    }
    const double iterations = double(state.iterations());
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["ns_per_stitch"] = checked / iterations / n * 1e9;
    state.counters["floor_ns_per_stitch"] = plain / iterations / n * 1e9;
    state.counters["ratio_to_floor"] = checked / plain;
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (int n : {100000, 1000000})
        b->Arg(n);
    b->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
}

BENCHMARK_CAPTURE(Convert, PAT_to_T15, "pat", "t15")->Apply(Sizes);
BENCHMARK_CAPTURE(Convert, T15_to_PAT, "t15", "pat")->Apply(Sizes);
BENCHMARK_CAPTURE(Convert, T15_to_DST, "t15", "dst")->Apply(Sizes);

} // namespace
