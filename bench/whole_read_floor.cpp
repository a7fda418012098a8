#include "bench/whole_read_floor.h"

#include "bench/bench_files.h"
#include "schiffli/schiffli.h"

#include <benchmark/benchmark.h>

#include <chrono>

double WholeReadFloorSeconds(const std::string& path, int n) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    std::size_t size = 0;
    FileBytes bytes = ReadFileBytes(path, size);
    const std::size_t stride = n > 0 && size / std::size_t(n) > 0 ? size / std::size_t(n) : 1;
    TevXArray<TevStitch> list;
    list.reserve(n);
    // Copying a stitch just written field by field on the stack stalls the
    // processor on every copy; a floor must not pay that, so each stitch is
    // a copy of a blank one, filled in where the list keeps it.
    static const TevStitch blank;
    short x = 0, y = 0;
    std::size_t at = 0;
    for (int i = 0; i < n; ++i) {
        const unsigned char b = at < size ? static_cast<unsigned char>(bytes[at]) : 0;
        at += stride;
        x = static_cast<short>(x + (b & 15));
        y = static_cast<short>(y - (i & 7));
        TevStitch& s = list.add(blank);
        s.setPoint(TevCoord<short>(x, y));
        s.setFlags(static_cast<unsigned char>(b & 1));
    }
    bytes.reset();
    benchmark::DoNotOptimize(list.data());
    benchmark::ClobberMemory();
    return std::chrono::duration<double>(Clock::now() - start).count();
}
