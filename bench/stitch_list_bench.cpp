// The stitch-list codecs in memory, bytes to design and back. Each iteration
// also times the floor of any text codec: one pass over the same bytes that
// finds every line end.
#include "bench/bench_design.h"
#include "tools/schiffli/formats/stitch_csv.h"
#include "tools/schiffli/formats/stitch_json.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Builds the design for each n once. Map nodes do not move, so a returned reference stays valid
// when later sizes are added.
const Design& BenchDesign(int n) {
    static std::map<int, Design> cache;
    auto it = cache.find(n);
    if (it == cache.end())
        it = cache.emplace(n, MakeBenchDesign(n)).first;
    return it->second;
}

double LineEndFloorSeconds(const TextBytes& bytes) {
    const auto start = Clock::now();
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    std::size_t lines = 0;
    // Each search covers only what is left after the last line end: "a\nb\n" counts 2, then a
    // search of zero bytes gives null and ends the loop.
    while ((p = static_cast<const char*>(std::memchr(p, '\n', std::size_t(end - p))))) {
        ++lines;
        ++p;
    }
    // Without a use of the count the compiler could drop the whole scan.
    benchmark::DoNotOptimize(lines);
    return SecondsSince(start);
}

// The two directions of one format as plain function pointers, so that Parse and Write serve every
// format with the same timing code.
struct Codec {
    void (*write)(const Design& design, TextBytes& bytes);
    bool (*read)(std::string_view bytes, Design& design, std::string& error);
};

const Codec kCsv = {WriteStitchCsv, ReadStitchCsv};
const Codec kJson = {WriteStitchJson, ReadStitchJson};

void Report(benchmark::State& state, int n, std::size_t bytes, double op, double floor) {
    // Turns summed seconds into nanoseconds per stitch: 0.5 s over 10 iterations of 100000
    // stitches is 0.5 * 1000 = 500.
    const double perStitch = 1e9 / double(state.iterations()) / n;
    state.SetItemsProcessed(state.iterations() * n);
    state.SetBytesProcessed(state.iterations() * std::int64_t(bytes));
    state.counters["ns_per_stitch"] = op * perStitch;
    state.counters["floor_ns_per_stitch"] = floor * perStitch;
    state.counters["ratio_to_floor"] = op / floor;
}

// The text is made once by the codec's own writer, before the loop, so a wrong stitch count on
// reading means the two directions disagree.
void Parse(benchmark::State& state, const Codec* codec) {
    const int n = int(state.range(0));
    TextBytes bytes;
    codec->write(BenchDesign(n), bytes);
    double op = 0, floor = 0;
    for (auto _ : state) {
        double s = 0;
        {
            // A fresh design each time makes the read pay for its memory. The time is taken before
            // the scope closes, so freeing the design is not counted, and it is gone before the
            // floor runs.
            Design back;
            std::string error;
            const auto start = Clock::now();
            if (!codec->read(bytes, back, error) || back.length() != n)
                throw std::runtime_error("parse failed: " + error);
            s = SecondsSince(start);
            benchmark::DoNotOptimize(back.data());
        }
        state.SetIterationTime(s);
        op += s;
        // Runs after the iteration's time has been set, so it adds to the floor's sum but not to
        // the reported time.
        floor += LineEndFloorSeconds(bytes);
    }
    Report(state, n, bytes.size(), op, floor);
}

void Write(benchmark::State& state, const Codec* codec) {
    const int n = int(state.range(0));
    const Design& design = BenchDesign(n);
    double op = 0, floor = 0;
    std::size_t size = 0;
    for (auto _ : state) {
        // Starts empty each time, so growing the buffer is part of the write's cost.
        TextBytes bytes;
        const auto start = Clock::now();
        codec->write(design, bytes);
        const double s = SecondsSince(start);
        benchmark::DoNotOptimize(bytes.data());
        state.SetIterationTime(s);
        op += s;
        floor += LineEndFloorSeconds(bytes);
        // The buffer dies with the iteration; its size is kept for the report.
        size = bytes.size();
    }
    Report(state, n, size, op, floor);
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (int n : {10000, 100000, 1000000})
        b->Arg(n);
    // Manual time makes the library use the values given to SetIterationTime and leave out the
    // floor pass.
    b->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.5);
}

BENCHMARK_CAPTURE(Parse, CSV, &kCsv)->Apply(Sizes);
BENCHMARK_CAPTURE(Write, CSV, &kCsv)->Apply(Sizes);
BENCHMARK_CAPTURE(Parse, JSON, &kJson)->Apply(Sizes);
BENCHMARK_CAPTURE(Write, JSON, &kJson)->Apply(Sizes);

} // namespace
