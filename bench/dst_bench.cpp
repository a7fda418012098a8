// DST through the command's own load and save, each against the T15 codec on
// the same design in the same iteration, and against the plain I/O of the
// DST file's bytes.
#include "bench/bench_design.h"
#include "bench/bench_files.h"
#include "bench/bench_timings.h"
#include "bench/run_program.h"

#include "tools/schiffli/formats/design_io.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <stdexcept>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

template <typename F> double Seconds(F run) {
    const auto start = Clock::now();
    if (!run())
        throw std::runtime_error("a bench operation failed");
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Against T15 for the ratio; the own cost is what DST adds to its I/O floor.
void Report(benchmark::State& state, int n, const std::string& path, Timings& vsT15,
            Timings& vsIo) {
    ReportTimings(state, n, FileSize(path), vsT15);
    state.counters["own_ns_per_stitch"] = vsIo.MedianOwn() / n * 1e9;
    state.counters["io_floor_ns_per_stitch"] = vsIo.floor / double(state.iterations()) / n * 1e9;
}

void DstSave(benchmark::State& state) {
    const int n = int(state.range(0));
    TevXArray<TevStitch> design = BenchDesign(n);
    const std::string path = BenchPath("dst", n), t15 = BenchPath("t15", n);
    CSaurerFile converter;
    Timings vsT15, vsIo;
    for (auto _ : state) {
        std::string error;
        const double s = Seconds([&] { return SaveDesign(path, DesignOptions(), design, error); });
        state.SetIterationTime(s);
        vsT15.Add(s, Seconds([&] { return converter.Save(WidePath(t15).c_str(), design); }));
        vsIo.Add(s, WriteFloorSeconds(path + ".floor-target", FileSize(path)));
    }
    Report(state, n, path, vsT15, vsIo);
}

void DstRead(benchmark::State& state) {
    const int n = int(state.range(0));
    const std::string path = BenchPath("dst", n), t15 = BenchPath("t15", n);
    std::string error;
    CSaurerFile converter;
    if (!SaveDesign(path, DesignOptions(), BenchDesign(n), error) ||
        !converter.Save(WidePath(t15).c_str(), const_cast<TevXArray<TevStitch>&>(BenchDesign(n))))
        throw std::runtime_error("bench files not written");
    Timings vsT15, vsIo;
    for (auto _ : state) {
        double s = 0;
        {
            Design back;
            s = Seconds([&] { return LoadDesign(path, DesignOptions(), back, error); });
            benchmark::DoNotOptimize(back.data());
        }
        state.SetIterationTime(s);
        double t = 0;
        {
            TevXArray<TevStitch> back;
            t = Seconds([&] { return converter.Read(WidePath(t15).c_str(), back); });
            benchmark::DoNotOptimize(back.data());
        }
        vsT15.Add(s, t);
        vsIo.Add(s, ReadFloorSeconds(path));
    }
    Report(state, n, path, vsT15, vsIo);
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (int n : {10000, 100000, 1000000, 10000000})
        b->Arg(n);
    b->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
}

// The peak memory of the command reading the 1M-stitch design, DST against
// T15 and PAT, each in a process of its own.
void DstPeak(benchmark::State& state) {
    const int n = 1000000;
    std::string error;
    CSaurerFile converter;
    auto& design = const_cast<TevXArray<TevStitch>&>(BenchDesign(n));
    const std::string dst = BenchPath("dst", n), t15 = BenchPath("t15", n), pat = BenchPath("pat", n);
    if (!SaveDesign(dst, DesignOptions(), design, error) ||
        !converter.Save(WidePath(t15).c_str(), design) ||
        !converter.Save(WidePath(pat).c_str(), design))
        throw std::runtime_error("bench files not written");
    const std::string tool = SiblingProgram("schiffli");
    for (auto _ : state) {
        state.counters["dst_peak_mib"] = RunProgram({tool, "info", dst}).peakKiB / 1024.0;
        state.counters["t15_peak_mib"] = RunProgram({tool, "info", t15}).peakKiB / 1024.0;
        state.counters["pat_peak_mib"] = RunProgram({tool, "info", pat}).peakKiB / 1024.0;
    }
}

BENCHMARK(DstSave)->Name("Dst/Save")->Apply(Sizes);
BENCHMARK(DstRead)->Name("Dst/Read")->Apply(Sizes);
BENCHMARK(DstPeak)->Name("Dst/Peak/1000000")->Iterations(1);

} // namespace
