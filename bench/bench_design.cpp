#include "bench/bench_design.h"

#include <cmath>
#include <cstdint>
#include <map>

namespace {

// Small and fast, and the same on every machine.
class Random {
public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}
    std::uint32_t Next() {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return std::uint32_t(m_state >> 33);
    }
    int Between(int lo, int hi) { return lo + int(Next() % std::uint32_t(hi - lo + 1)); }

private:
    std::uint64_t m_state;
};

class Walker {
public:
    explicit Walker(TevXArray<TevStitch>& out) : m_out(out) {}

    void Add(int dx, int dy, unsigned char type) {
        // Turn back at the edge of the frame, so points stay in range.
        if (std::abs(m_x + dx) > 30000)
            dx = -dx;
        if (std::abs(m_y + dy) > 30000)
            dy = -dy;
        m_x += dx;
        m_y += dy;
        TevStitch s;
        s.setPoint(TevCoord<short>(short(m_x), short(m_y)));
        s.setFlags(type);
        s.setColor(m_color);
        m_out.add(s);
    }

    void NextColor() { m_color = static_cast<unsigned char>((m_color + 1) % 20); }

private:
    TevXArray<TevStitch>& m_out;
    int m_x = 0;
    int m_y = 0;
    unsigned char m_color = 0;
};

} // namespace

// Stops and borer sections are placed by stitch count, half a period in,
// so that a design of n stitches holds n / 50,000 stops and n / 100,000
// borer sections.
constexpr int kStopEvery = 50000;
constexpr int kBorerEvery = 100000;

TevXArray<TevStitch> MakeBenchDesign(int n) {
    TevXArray<TevStitch> design;
    design.reserve(n);
    Random rnd(20261222);
    Walker walk(design);
    int satin = 0;
    int width = 40;
    double heading = 0;
    int nextStop = kStopEvery / 2;
    int nextBorer = kBorerEvery / 2;
    while (design.length() < n) {
        if (design.length() >= nextBorer) {
            nextBorer += kBorerEvery;
            walk.Add(0, 0, kStitchBorerOn);
            for (int h = 0; h < 40 && design.length() < n - 1; ++h)
                walk.Add(rnd.Between(5, 12), rnd.Between(-3, 3), kStitchNormal);
            walk.Add(0, 0, kStitchBorerOff);
        } else if (design.length() >= nextStop) {
            nextStop += kStopEvery;
            walk.NextColor();
            walk.Add(0, 0, kStitchStopColor);
        } else if (rnd.Next() % 500 == 0) {
            const double a = (rnd.Next() % 6283) / 1000.0;
            const int len = rnd.Between(300, 3000);
            walk.Add(int(std::lround(len * std::cos(a))), int(std::lround(len * std::sin(a))),
                     kStitchJump);
        } else if (satin > 0) {
            // A satin column: across and back, creeping forward.
            const int across = (satin-- % 2) ? width : -width;
            walk.Add(rnd.Between(2, 6), across, kStitchNormal);
        } else if (rnd.Next() % 20 == 0) {
            satin = rnd.Between(20, 200);
            width = rnd.Between(20, 80);
        } else {
            heading += (int(rnd.Next() % 1000) - 500) / 1000.0;
            const int len = rnd.Between(5, 120);
            walk.Add(int(std::lround(len * std::cos(heading))),
                     int(std::lround(len * std::sin(heading))), kStitchNormal);
        }
    }
    return design;
}

const TevXArray<TevStitch>& BenchDesign(int n) {
    static std::map<int, TevXArray<TevStitch>> cache;
    auto it = cache.find(n);
    if (it == cache.end())
        it = cache.emplace(n, MakeBenchDesign(n)).first;
    return it->second;
}
