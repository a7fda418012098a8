#include "tools/schiffli/render/settled_cells.h"

#include <algorithm>
#include <cmath>

namespace {

using Segment = SettledCells::Segment;
constexpr int kCell = SettledCells::kCell;

int CellOf(double at) {
    return int(std::floor(at / kCell));
}

// The fractions [t0, t1] of the segment inside the box (Liang and Barsky);
// false when none of it is.
bool Clip(const Segment& s, double left, double top, double right, double bottom, double& t0,
          double& t1) {
    t0 = 0;
    t1 = 1;
    const double dx = s.x1 - s.x0, dy = s.y1 - s.y0;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {s.x0 - left, right - s.x0, s.y0 - top, bottom - s.y0};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (!(q[i] >= 0))
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    return t0 <= t1;
}

// The part of a segment within reach of the picture, seen along its longer
// axis: u along it, v across. A slab is a line of cells across u.
struct Walk {
    bool steep;            // u is y
    double u0, du, v0, dv; // at fraction t of the segment: u0 + t du, v0 + t dv
    double tFirst, tLast;  // the part, as fractions of the segment
    double uLow, uHigh;    // its extent along u
    int slabs, lanes;      // cells along u, and across
};

// What lies beyond the picture paints nothing; false when that is all.
bool WalkOf(const Segment& s, double margin, int width, int height, int columns, int rows,
            Walk& w) {
    if (!Clip(s, -margin, -margin, width + margin, height + margin, w.tFirst, w.tLast))
        return false;
    w.steep = std::abs(s.y1 - s.y0) > std::abs(s.x1 - s.x0);
    w.u0 = w.steep ? s.y0 : s.x0;
    w.v0 = w.steep ? s.x0 : s.y0;
    w.du = (w.steep ? s.y1 : s.x1) - w.u0;
    w.dv = (w.steep ? s.x1 : s.y1) - w.v0;
    const double a = w.u0 + w.tFirst * w.du, b = w.u0 + w.tLast * w.du;
    w.uLow = std::min(a, b);
    w.uHigh = std::max(a, b);
    w.slabs = w.steep ? rows : columns;
    w.lanes = w.steep ? columns : rows;
    return true;
}

// Calls visit(slab, cx, cy) for each cell within margin of the part, slab
// by slab; visit returning false ends its slab. A slab's cells are those
// across the stretch of the part that can reach it.
template <typename Visit> void ForSlabs(const Walk& w, double margin, Visit visit) {
    const double slope = w.du == 0 ? 0 : w.dv / w.du;
    const int first = std::max(0, CellOf(w.uLow - margin));
    const int last = std::min(w.slabs - 1, CellOf(w.uHigh + margin));
    for (int k = first; k <= last; ++k) {
        const double lo = std::max(w.uLow, double(k) * kCell - margin);
        const double hi = std::min(w.uHigh, double(k + 1) * kCell + margin);
        const double va = w.v0 + (lo - w.u0) * slope, vb = w.v0 + (hi - w.u0) * slope;
        const int top = std::max(0, CellOf(std::min(va, vb) - margin));
        const int bottom = std::min(w.lanes - 1, CellOf(std::max(va, vb) + margin));
        for (int lane = top; lane <= bottom; ++lane)
            if (!(w.steep ? visit(k, lane, k) : visit(k, k, lane)))
                break;
    }
}

} // namespace

SettledCells::SettledCells(const std::uint32_t* pixels, int width, int height, int strideBytes)
    : m_pixels(pixels), m_width(width), m_height(height), m_stride(strideBytes / 4),
      m_columns((width + kCell - 1) / kCell), m_rows((height + kCell - 1) / kCell),
      m_state(std::size_t(m_columns) * std::size_t(m_rows), kUnknown), m_value(m_state.size(), 0) {}

namespace {

// Within one level in every channel: what painting a colour over itself
// leaves, which repeated paint keeps within a level as well.
bool Near(std::uint32_t a, std::uint32_t b) {
    bool near = true;
    for (int shift = 0; shift < 32; shift += 8)
        near &= (((a >> shift) & 0xFFu) - ((b >> shift) & 0xFFu) + 1u) <= 2u;
    return near;
}

} // namespace

// A cell near the colour asked for holds it; otherwise it holds its first
// pixel when all are that. Most cells are wholly one value, which the first
// pass tells at the speed of memory.
void SettledCells::Measure(int cx, int cy, std::uint32_t pixel) {
    const std::size_t at = At(cx, cy);
    const int left = cx * kCell, right = std::min(m_width, left + kCell);
    const int top = cy * kCell, bottom = std::min(m_height, top + kCell);
    auto row = [&](int y) { return m_pixels + std::size_t(y) * std::size_t(m_stride); };
    const std::uint32_t first = row(top)[left];
    bool same = true;
    for (int y = top; y < bottom && same; ++y)
        for (int x = left; x < right; ++x)
            same &= row(y)[x] == first;
    bool near = Near(first, pixel);
    for (int y = top; y < bottom && near && !same; ++y)
        for (int x = left; x < right; ++x)
            near &= Near(row(y)[x], pixel);
    m_state[at] = near || same ? kUniform : kMixed;
    m_value[at] = near ? pixel : first;
}

bool SettledCells::CellHolds(int cx, int cy, std::uint32_t pixel) {
    const std::size_t at = At(cx, cy);
    if (m_state[at] == kUnknown)
        Measure(cx, cy, pixel);
    return m_state[at] == kUniform && m_value[at] == pixel;
}

// What is stroked of the segment is the part whose stroke can reach a slab
// where some cell within reach does not hold pixel; the rest paints only
// cells that do, its cut ends' caps included.
void SettledCells::Unsettled(const Segment& s, double margin, std::uint32_t pixel,
                             std::vector<Stretch>& out) {
    Walk w;
    if (!WalkOf(s, margin, m_width, m_height, m_columns, m_rows, w))
        return;
    const int first = CellOf(w.uLow - margin), last = CellOf(w.uHigh + margin);
    m_slabSettled.assign(std::size_t(last - first + 1), 1);
    ForSlabs(w, margin, [&](int k, int cx, int cy) {
        if (CellHolds(cx, cy, pixel))
            return true;
        m_slabSettled[std::size_t(k - first)] = 0;
        return false;
    });
    // Along u, then as fractions of the segment; its ends stay exact.
    auto fraction = [&](double u) {
        if (u == w.uLow)
            return w.du > 0 ? w.tFirst : w.tLast;
        if (u == w.uHigh)
            return w.du > 0 ? w.tLast : w.tFirst;
        return (u - w.u0) / w.du;
    };
    auto add = [&](double lo, double hi) {
        const double a = fraction(lo), b = fraction(hi);
        out.push_back({std::min(a, b), std::max(a, b)});
    };
    const std::size_t start = out.size();
    bool open = false;
    double lo = 0, hi = 0;
    for (int k = first; k <= last; ++k) {
        if (m_slabSettled[std::size_t(k - first)])
            continue;
        const double from = std::max(w.uLow, double(k) * kCell - margin);
        const double to = std::min(w.uHigh, double(k + 1) * kCell + margin);
        if (open && from <= hi) {
            hi = std::max(hi, to);
            continue;
        }
        if (open)
            add(lo, hi);
        open = true;
        lo = from;
        hi = to;
    }
    if (open)
        add(lo, hi);
    if (w.du < 0)
        std::reverse(out.begin() + std::ptrdiff_t(start), out.end());
}

void SettledCells::Painted(const Segment& s, double margin, std::uint32_t pixel, bool opaque) {
    Walk w;
    if (!WalkOf(s, margin, m_width, m_height, m_columns, m_rows, w))
        return;
    ForSlabs(w, margin, [&](int, int cx, int cy) {
        const std::size_t at = At(cx, cy);
        if (!(opaque && m_state[at] == kUniform && m_value[at] == pixel))
            m_state[at] = kUnknown;
        return true;
    });
}

void SettledCells::TouchBox(double left, double top, double right, double bottom) {
    if (!(right >= 0 && bottom >= 0 && left <= m_width && top <= m_height))
        return;
    const int l = std::max(0, CellOf(std::max(left, 0.0)));
    const int r = std::min(m_columns - 1, CellOf(std::min(right, double(m_width))));
    const int t = std::max(0, CellOf(std::max(top, 0.0)));
    const int b = std::min(m_rows - 1, CellOf(std::min(bottom, double(m_height))));
    for (int cy = t; cy <= b; ++cy)
        for (int cx = l; cx <= r; ++cx)
            m_state[At(cx, cy)] = kUnknown;
}

void SettledCells::TouchAll() {
    std::fill(m_state.begin(), m_state.end(), kUnknown);
}
