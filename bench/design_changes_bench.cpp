// The comparison of a design with its read-back, where the two differ, against
// the least any comparison does: walking the needle points of both, in the
// same iterations. The read-backs lose a point in every thousand (what a T15
// save of a real design does), one in every ten (a fill of tiny stitches under
// a long minimum stitch), or have nothing in common (the alignment stops at
// its bound).
#include "bench/bench_design.h"
#include "tools/schiffli/convert/design_changes.h"
#include "tools/schiffli/model/needle_points.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Every leaveOut-th ordinary stitch left out; with leaveOut 0 every point
// moved by a different amount.
Design ReadBack(const Design& design, int leaveOut) {
    Design back;
    back.reserve(design.length());
    for (int i = 0; i < design.length(); ++i) {
        TevStitch s = design[i];
        if (leaveOut == 0) {
            const TevCoord<short> p = s.getPoint();
            s.setPoint(TevCoord<short>(short(p.x + 1 + i % 7), short(p.y - 1 - i % 5)));
        } else if (s.getFlags() == 0 && i % leaveOut == leaveOut / 2) {
            continue;
        }
        back.add(s);
    }
    return back;
}

long WalkBoth(const Design& a, const Design& b) {
    NeedlePointWalk x(a), y(b);
    NeedlePoint p;
    long n = 0;
    while (x.NextPlace(p))
        n += p.point.x;
    while (y.NextPlace(p))
        n += p.point.y;
    return n;
}

void Alignment(benchmark::State& state, int leaveOut) {
    const int n = int(state.range(0));
    const Design& design = BenchDesign(n);
    const Design back = ReadBack(design, leaveOut);
    double compared = 0, floor = 0;
    long changes = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        benchmark::DoNotOptimize(WalkBoth(design, back));
        floor += SecondsSince(start);
        changes = 0;
        start = Clock::now();
        CompareDesigns(design, back, [&changes](const DesignChange&) { ++changes; });
        const double s = SecondsSince(start);
        compared += s;
        state.SetIterationTime(s);
    }
    const double iterations = double(state.iterations());
    state.counters["ns_per_stitch"] = compared / iterations / n * 1e9;
    state.counters["floor_ns_per_stitch"] = floor / iterations / n * 1e9;
    state.counters["ratio_to_floor"] = compared / floor;
    state.counters["changes"] = double(changes);
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (int n : {100000, 1000000})
        b->Arg(n);
    b->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
}

BENCHMARK_CAPTURE(Alignment, one_in_1000_left_out, 1000)->Apply(Sizes);
BENCHMARK_CAPTURE(Alignment, one_in_10_left_out, 10)->Apply(Sizes);
BENCHMARK_CAPTURE(Alignment, every_point_moved, 0)->Apply(Sizes);

} // namespace
