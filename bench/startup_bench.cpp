// The command's start: a run that does next to nothing, against a program
// linked to the same libraries that only prints a line, timed one after the
// other in the same iteration.
#include "bench/bench_design.h"
#include "bench/bench_files.h"
#include "bench/run_program.h"

#include "tools/schiffli/formats/design_io.h"

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A design as small as a script would hand the command one by one.
std::string SmallT15() {
    const std::string path = BenchPath("t15", 500);
    CSaurerFile converter;
    if (!converter.Save(WidePath(path).c_str(),
                        const_cast<TevXArray<TevStitch>&>(BenchDesign(500))))
        throw std::runtime_error("bench file not written");
    return path;
}

// A small design as a DST file on a file system in memory: one conversion
// a script runs per file costs what the command adds to its start.
std::string SmallDst() {
    const std::string path = MemoryBenchDir() + "/design-10000.dst";
    std::string error;
    if (!SaveDesign(path, DesignOptions(), BenchDesign(10000), error))
        throw std::runtime_error("bench file not written: " + error);
    return path;
}

void TimeStartup(benchmark::State& state, std::vector<std::string> args) {
    args.insert(args.begin(), SiblingProgram("schiffli"));
    TimeAgainstFloor(state, args, {SiblingProgram("schiffli_startup_floor")});
}

void StartupVersion(benchmark::State& state) {
    TimeStartup(state, {"--version"});
}
void StartupInfo(benchmark::State& state) {
    TimeStartup(state, {"info", SmallT15()});
}
void ConvertDstToDst(benchmark::State& state) {
    TimeStartup(state, {"convert", SmallDst(), MemoryBenchDir() + "/out.dst"});
}
void ConvertDstToT15(benchmark::State& state) {
    TimeStartup(state, {"convert", SmallDst(), MemoryBenchDir() + "/out.t15"});
}
// Reads the settings file beside the executable, once.
void StartupSettings(benchmark::State& state) {
    TimeStartup(state, {"settings"});
}

void Options(benchmark::internal::Benchmark* b) {
    b->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
}

BENCHMARK(StartupVersion)->Name("Startup/version")->Apply(Options);
BENCHMARK(StartupInfo)->Name("Startup/info")->Apply(Options);
BENCHMARK(StartupSettings)->Name("Startup/settings")->Apply(Options);
BENCHMARK(ConvertDstToDst)->Name("Startup/dst-to-dst-10000-in-memory")->Apply(Options);
BENCHMARK(ConvertDstToT15)->Name("Startup/dst-to-t15-10000-in-memory")->Apply(Options);

} // namespace
