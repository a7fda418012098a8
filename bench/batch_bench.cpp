// The batch command on many small files, PAT to T15, against writing the same
// bytes durably with as many threads as it runs jobs: on disk, and on a
// memory file system, where the flush costs nothing and the batch's own work
// shows.
#include "bench/bench_design.h"
#include "bench/bench_files.h"
#include "bench/bench_timings.h"
#include "bench/durable_write_floor.h"
#include "bench/run_program.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Small as the files of a real batch are: a few hundred stitches.
constexpr int kStitchesPerFile = 500;

struct BatchFolder {
    std::string in, out;
    std::vector<std::string> floorTargets;
    std::size_t outputBytes = 0;
};

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void MakeFolder(const std::string& path) {
    if (::mkdir(path.c_str(), 0777) != 0)
        throw std::runtime_error("cannot make " + path);
}

// The inputs are copies of one file, written without a flush: making them
// is no part of any case.
BatchFolder MakeBatchFolder(int files, bool memory) {
    BatchFolder f;
    const std::string root =
        (memory ? MemoryBenchDir() : BenchDir()) + "/batch-" + std::to_string(files);
    f.in = root + "/in";
    f.out = root + "/out";
    MakeFolder(root);
    MakeFolder(f.in);
    MakeFolder(f.out);
    MakeFolder(root + "/floor");
    CSaurerFile converter;
    auto& design = const_cast<TevXArray<TevStitch>&>(BenchDesign(kStitchesPerFile));
    const std::string pat = root + "/one.pat", t15 = root + "/one.t15";
    if (!converter.Save(WidePath(pat).c_str(), design) ||
        !converter.Save(WidePath(t15).c_str(), design))
        throw std::runtime_error("bench files not written");
    f.outputBytes = FileSize(t15);
    const std::string bytes = ReadBytes(pat);
    for (int i = 0; i < files; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "/d%05d", i);
        std::ofstream(f.in + name + ".pat", std::ios::binary) << bytes;
        f.floorTargets.push_back(root + "/floor" + name + ".t15");
    }
    return f;
}

const BatchFolder& Folder(int files, bool memory) {
    static std::map<std::pair<int, bool>, BatchFolder> made;
    auto it = made.find({files, memory});
    if (it == made.end())
        it = made.emplace(std::make_pair(files, memory), MakeBatchFolder(files, memory)).first;
    return it->second;
}

void Batch(benchmark::State& state) {
    const int files = int(state.range(0));
    const unsigned jobs = unsigned(state.range(1));
    const BatchFolder& f = Folder(files, state.range(2) != 0);
    const std::vector<std::string> args = {SiblingProgram("schiffli"), "batch", f.in, "--to",
                                           "t15", "--out", f.out, "--jobs", std::to_string(jobs)};
    Timings t;
    for (auto _ : state) {
        const double s = RunProgramSeconds(args);
        state.SetIterationTime(s);
        t.Add(s, DurableWriteFloorSeconds(f.floorTargets, f.outputBytes, jobs));
    }
    const double iterations = double(state.iterations());
    state.counters["files_per_second"] = files * iterations / t.op;
    state.counters["floor_files_per_second"] = files * iterations / t.floor;
    state.counters["ratio_to_floor"] = t.op / t.floor;
    state.counters["jobs"] = jobs;
}

// One job, then doubling up to every core, for the speed-up with cores.
void JobCounts(benchmark::internal::Benchmark* b) {
    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    for (int memory : {0, 1})
        for (int files : {1000, 10000}) {
            for (int jobs = 1; jobs < cores; jobs *= 2)
                b->Args({files, jobs, memory});
            b->Args({files, cores, memory});
        }
    b->ArgNames({"files", "jobs", "memory"})
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
}

BENCHMARK(Batch)->Apply(JobCounts);

} // namespace
