#include "bench/list_floor.h"

#include "schiffli/schiffli.h"

#include <benchmark/benchmark.h>

#include <chrono>

double ListFloorSeconds(int n) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    TevXArray<TevStitch> list;
    list.reserve(n);
    // Copying a stitch just written field by field on the stack stalls the
    // processor on every copy; a floor must not pay that, so each stitch is
    // a copy of a blank one, filled in where the list keeps it.
    static const TevStitch blank;
    short x = 0, y = 0;
    for (int i = 0; i < n; ++i) {
        x = static_cast<short>(x + (i & 15));
        y = static_cast<short>(y - (i & 7));
        TevStitch& s = list.add(blank);
        s.setPoint(TevCoord<short>(x, y));
        s.setFlags(static_cast<unsigned char>(i & 1));
    }
    benchmark::DoNotOptimize(list.data());
    benchmark::ClobberMemory();
    return std::chrono::duration<double>(Clock::now() - start).count();
}
