#include "tools/schiffli/render/settled_cells.h"

#include <algorithm>
#include <cmath>

SettledCells::SettledCells(const std::uint32_t* pixels, int width, int height, int strideBytes)
    : m_pixels(pixels), m_width(width), m_height(height), m_stride(strideBytes / 4),
      m_columns((width + kCell - 1) / kCell), m_rows((height + kCell - 1) / kCell),
      m_state(std::size_t(m_columns) * std::size_t(m_rows), kUnknown),
      m_value(m_state.size(), 0) {}

void SettledCells::Measure(int cx, int cy) {
    const std::size_t at = std::size_t(cy) * std::size_t(m_columns) + std::size_t(cx);
    const int right = std::min(m_width, (cx + 1) * kCell);
    const int bottom = std::min(m_height, (cy + 1) * kCell);
    const std::uint32_t first = m_pixels[std::size_t(cy * kCell) * std::size_t(m_stride) +
                                         std::size_t(cx * kCell)];
    for (int y = cy * kCell; y < bottom; ++y) {
        const std::uint32_t* row = m_pixels + std::size_t(y) * std::size_t(m_stride);
        for (int x = cx * kCell; x < right; ++x)
            if (row[x] != first) {
                m_state[at] = kMixed;
                return;
            }
    }
    m_state[at] = kUniform;
    m_value[at] = first;
}

bool SettledCells::CellHolds(int cx, int cy, std::uint32_t pixel) {
    const std::size_t at = std::size_t(cy) * std::size_t(m_columns) + std::size_t(cx);
    if (m_state[at] == kUnknown)
        Measure(cx, cy);
    return m_state[at] == kUniform && m_value[at] == pixel;
}

// Steps of half a cell, each with the box its stretch of the stroke can
// reach; the cells of the picture that box meets.
namespace {

// Cuts the segment to the box (Liang and Barsky); false when none of it is inside.
bool Clip(double& x0, double& y0, double& x1, double& y1, double left, double top, double right,
          double bottom) {
    double t0 = 0, t1 = 1;
    const double dx = x1 - x0, dy = y1 - y0;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {x0 - left, right - x0, y0 - top, bottom - y0};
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
    if (t0 > t1)
        return false;
    const double ax = x0 + t0 * dx, ay = y0 + t0 * dy;
    x1 = x0 + t1 * dx;
    y1 = y0 + t1 * dy;
    x0 = ax;
    y0 = ay;
    return true;
}

} // namespace

template <typename Visit>
bool SettledCells::ForCells(double x0, double y0, double x1, double y1, double margin,
                            Visit visit) {
    // What lies beyond the picture paints nothing.
    if (!Clip(x0, y0, x1, y1, -margin, -margin, m_width + margin, m_height + margin))
        return true;
    const double length = std::hypot(x1 - x0, y1 - y0);
    const int steps = std::max(1, int(std::ceil(length / (kCell / 2.0))));
    const double reach = margin + length / steps / 2;
    for (int i = 0; i < steps; ++i) {
        const double t = (i + 0.5) / steps;
        const double x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t;
        const int left = std::max(0, int(std::floor((x - reach) / kCell)));
        const int right = std::min(m_columns - 1, int(std::floor((x + reach) / kCell)));
        const int top = std::max(0, int(std::floor((y - reach) / kCell)));
        const int bottom = std::min(m_rows - 1, int(std::floor((y + reach) / kCell)));
        for (int cy = top; cy <= bottom; ++cy)
            for (int cx = left; cx <= right; ++cx)
                if (!visit(cx, cy))
                    return false;
    }
    return true;
}

bool SettledCells::Holds(double x0, double y0, double x1, double y1, double margin,
                         std::uint32_t pixel) {
    return ForCells(x0, y0, x1, y1, margin,
                    [&](int cx, int cy) { return CellHolds(cx, cy, pixel); });
}

void SettledCells::Touch(double x0, double y0, double x1, double y1, double margin) {
    ForCells(x0, y0, x1, y1, margin, [&](int cx, int cy) {
        m_state[std::size_t(cy) * std::size_t(m_columns) + std::size_t(cx)] = kUnknown;
        return true;
    });
}

void SettledCells::TouchBox(double left, double top, double right, double bottom) {
    if (!(right >= 0 && bottom >= 0 && left <= m_width && top <= m_height))
        return;
    left = std::max(left, 0.0);
    top = std::max(top, 0.0);
    right = std::min(right, double(m_width));
    bottom = std::min(bottom, double(m_height));
    const int l = std::max(0, int(std::floor(left / kCell)));
    const int r = std::min(m_columns - 1, int(std::floor(right / kCell)));
    const int t = std::max(0, int(std::floor(top / kCell)));
    const int b = std::min(m_rows - 1, int(std::floor(bottom / kCell)));
    for (int cy = t; cy <= b; ++cy)
        for (int cx = l; cx <= r; ++cx)
            m_state[std::size_t(cy) * std::size_t(m_columns) + std::size_t(cx)] = kUnknown;
}

void SettledCells::TouchAll() {
    std::fill(m_state.begin(), m_state.end(), kUnknown);
}
