// Conversions to and from a CSV stitch list through the command, read-back
// and durable save included, against a byte scan of the same CSV by a
// program that counts its lines, timed one after the other in the same
// iteration.
#include "bench/bench_design.h"
#include "bench/bench_files.h"
#include "bench/run_program.h"

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The n-stitch design as a DST and as a CSV, each written by the command.
void MakeFiles(int n) {
    const std::string t15 = BenchPath("t15", n);
    CSaurerFile converter;
    if (!converter.Save(WidePath(t15).c_str(), const_cast<TevXArray<TevStitch>&>(BenchDesign(n))))
        throw std::runtime_error("bench file not written");
    RunProgram({SiblingProgram("schiffli"), "convert", t15, BenchPath("dst", n)});
    RunProgram({SiblingProgram("schiffli"), "convert", BenchPath("dst", n), BenchPath("csv", n)});
}

void ConvertList(benchmark::State& state, const char* from, const char* to) {
    const int n = int(state.range(0));
    MakeFiles(n);
    const std::string in = BenchPath(from, n);
    const std::string csv = BenchPath("csv", n);
    const std::string out = BenchDir() + "/list-out." + to;
    TimeAgainstFloor(state, {SiblingProgram("schiffli"), "convert", in, out},
                     {"/usr/bin/wc", "-l", csv});
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
}

BENCHMARK_CAPTURE(ConvertList, DST_to_CSV, "dst", "csv")->Name("List/DST_to_CSV")->Apply(Sizes);
BENCHMARK_CAPTURE(ConvertList, CSV_to_T15, "csv", "t15")->Name("List/CSV_to_T15")->Apply(Sizes);

} // namespace
