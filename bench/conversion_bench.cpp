// A conversion as the tool makes it, which checks its input and reads its
// output back and compares it with the design, against the same conversion
// without either (load and save alone) and with the read-back alone, from
// the file once it is on disk (a conversion reads the bytes it writes
// instead), all in each iteration, so that the ratios between them hold on a
// busy machine.
#include "bench/bench_design.h"
#include "bench/bench_files.h"
#include "tools/schiffli/convert/conversion.h"
#include "tools/schiffli/failure_line.h"
#include "tools/schiffli/formats/design_io.h"
#include "tools/schiffli/platform_files.h"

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

// The seconds of a load and a save, and of the same with the output read
// back and compared.
double LoadAndSave(const std::string& input, const std::string& output, bool readBack) {
    const DesignOptions options;
    std::string error;
    const auto start = Clock::now();
    Design design;
    if (!LoadDesign(input, options, design, error) || !SaveDesign(output, options, design, error))
        throw std::runtime_error(error);
    if (readBack)
        benchmark::DoNotOptimize(ReadBackChanges(output, options, design));
    return SecondsSince(start);
}

void Convert(benchmark::State& state, const char* from, const char* to) {
    const int n = int(state.range(0));
    const std::string input = Input(from, n);
    const std::string output = BenchDir() + "/convert-out-" + std::to_string(n) + "." + to;
    double converted = 0, plain = 0, readBack = 0;
    bool plainFirst = true;
    for (auto _ : state) {
        // Turn about, so that neither finds the memory of the other in its way more often.
        if (plainFirst)
            plain += LoadAndSave(input, output, false);
        readBack += LoadAndSave(input, output, true);
        if (!plainFirst)
            plain += LoadAndSave(input, output, false);
        plainFirst = !plainFirst;
        Failure failure;
        const auto start = Clock::now();
        Conversion done;
        if (!ConvertFile(input, FileKindOf(input), output, FileKindOf(output), DesignOptions(),
                         false, done, failure))
            throw std::runtime_error(FailureLine(failure));
        const double s = SecondsSince(start);
        converted += s;
        state.SetIterationTime(s);
    }
    const double iterations = double(state.iterations());
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["ns_per_stitch"] = converted / iterations / n * 1e9;
    state.counters["floor_ns_per_stitch"] = plain / iterations / n * 1e9;
    // The whole conversion, the input's own check included, and the read-back
    // alone, each against load and save.
    state.counters["ratio_to_floor"] = converted / plain;
    state.counters["read_back_ratio"] = readBack / plain;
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
