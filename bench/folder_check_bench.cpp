// check of a folder of designs against one machine and repeat, as JSON,
// against the same files checked one by one, a process each.
#include "bench/bench_design.h"
#include "bench/bench_files.h"
#include "bench/run_program.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// A delivery: a few thousand stitches a design.
constexpr int kStitchesPerFile = 5000;

struct CheckFolder {
    std::string folder, machine;
    std::vector<std::string> files;
};

// The designs are copies of one T15 file; the machine a 4/4 one of the
// usual size.
CheckFolder MakeCheckFolder(int files) {
    CheckFolder f;
    const std::string root = BenchDir() + "/check-" + std::to_string(files);
    f.folder = root + "/designs";
    f.machine = root + "/machine.json";
    if (::mkdir(root.c_str(), 0777) != 0 || ::mkdir(f.folder.c_str(), 0777) != 0)
        throw std::runtime_error("cannot make " + root);
    std::ofstream(f.machine) << R"({"needleGaugeMm": 27.07, "needles": 709})";
    CSaurerFile converter;
    auto& design = const_cast<TevXArray<TevStitch>&>(BenchDesign(kStitchesPerFile));
    const std::string one = root + "/one.t15";
    if (!converter.Save(WidePath(one).c_str(), design))
        throw std::runtime_error("bench file not written");
    std::ifstream in(one, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    for (int i = 0; i < files; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "/d%05d.t15", i);
        f.files.push_back(f.folder + name);
        std::ofstream(f.files.back(), std::ios::binary) << bytes;
    }
    return f;
}

// The bench design is far wider than 8/4: every file has problems, and
// check exits 1 for them.
constexpr int kCheckExit = 1;

std::vector<std::string> CheckArgs(const CheckFolder& f, const std::string& what) {
    return {SiblingProgram("schiffli"),
            "check",
            what,
            "--machine",
            f.machine,
            "--repeat",
            "8/4",
            "--json"};
}

void FolderCheck(benchmark::State& state) {
    const int files = int(state.range(0));
    const CheckFolder f = MakeCheckFolder(files);
    double folder = 0, oneByOne = 0;
    for (auto _ : state) {
        const double s = RunProgramSeconds(CheckArgs(f, f.folder), kCheckExit);
        state.SetIterationTime(s);
        folder += s;
        for (const std::string& file : f.files)
            oneByOne += RunProgramSeconds(CheckArgs(f, file), kCheckExit);
    }
    const double iterations = double(state.iterations());
    state.counters["files_per_second"] = files * iterations / folder;
    state.counters["one_by_one_files_per_second"] = files * iterations / oneByOne;
    state.counters["ratio_to_one_by_one"] = folder / oneByOne;
}

BENCHMARK(FolderCheck)
    ->Arg(200)
    ->ArgName("files")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
