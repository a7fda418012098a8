#include "tools/schiffli/render/line_batch.h"

#include <cmath>
#include <cstring>

namespace {

bool Near(const PathPoint& a, double x, double y, double resolution) {
    return std::abs(a.x - x) < resolution && std::abs(a.y - y) < resolution;
}

std::uint32_t Packed(const TevCoord<short>& p) {
    return std::uint32_t(std::uint16_t(p.x)) << 16 | std::uint16_t(p.y);
}

// The same line either way round; never 0.
std::uint64_t LineKey(const TevCoord<short>& a, const TevCoord<short>& b) {
    std::uint64_t pa = Packed(a), pb = Packed(b);
    if (pa > pb)
        std::swap(pa, pb);
    return (pa << 32 | pb) + 1;
}

} // namespace

LineBatch::LineBatch(Canvas& canvas, const Placement& placement, const LineStyle& style)
    : m_canvas(canvas), m_placement(placement), m_style(style),
      m_resolution(canvas.Resolution()) {
    m_points.reserve(2 * kPiecesPerPath);
}

// The slot of the line, or the free slot where it goes. The path holds at
// most a quarter as many lines as there are slots, so a free one is near.
std::size_t LineBatch::Slot(std::uint64_t key) const {
    std::size_t slot = std::size_t((key * 0x9E3779B97F4A7C15ULL) >> 32) % m_seen.size();
    while (m_seen[slot] && m_seen[slot] != key)
        slot = (slot + 1) % m_seen.size();
    return slot;
}

bool LineBatch::Add(const TevCoord<short>& from, const TevCoord<short>& to) {
    if (from == to)
        return false;
    const bool continues = m_pieces > 0 && m_penNear && from == m_lastTo;
    m_lastTo = to;
    const std::uint64_t key = LineKey(from, to);
    const std::size_t slot = Slot(key);
    if (m_seen[slot]) {
        m_penNear = false;
        return false;
    }
    const double x = m_placement.ToX(to.x), y = m_placement.ToY(to.y);
    if (!continues) {
        m_at = {m_placement.ToX(from.x), m_placement.ToY(from.y), true};
        m_points.push_back(m_at);
    } else if (Near(m_at, x, y, m_resolution)) {
        return false;
    }
    m_at = {x, y, false};
    m_points.push_back(m_at);
    m_penNear = true;
    m_seen[slot] = key;
    return ++m_pieces >= kPiecesPerPath;
}

void LineBatch::Flush() {
    if (m_pieces)
        m_canvas.StrokeLines(m_style, m_points.data(), m_points.size());
    m_points.clear();
    m_pieces = 0;
    m_penNear = false;
    std::memset(m_seen.data(), 0, sizeof m_seen);
}

SpotBatch::SpotBatch(Canvas& canvas, const Placement& placement, const ShapeStyle& style,
                     Shape shape, double size)
    : m_canvas(canvas), m_placement(placement), m_style(style), m_shape(shape), m_size(size),
      m_resolution(canvas.Resolution()) {
    m_spots.reserve(kPiecesPerPath);
}

void SpotBatch::Add(const TevCoord<short>& at) {
    const PictureSpot s{m_placement.ToX(at.x), m_placement.ToY(at.y)};
    if (!m_spots.empty()) {
        const PictureSpot& last = m_spots.back();
        if ((last.x == s.x && last.y == s.y) ||
            (std::abs(last.x - s.x) < m_resolution && std::abs(last.y - s.y) < m_resolution))
            return;
    }
    m_spots.push_back(s);
    if (int(m_spots.size()) >= kPiecesPerPath)
        Flush();
}

void SpotBatch::Flush() {
    if (m_spots.empty())
        return;
    if (m_shape == Shape::Circle)
        m_canvas.Circles(m_style, m_spots.data(), m_spots.size(), m_size);
    else
        m_canvas.Squares(m_style, m_spots.data(), m_spots.size(), m_size);
    m_spots.clear();
}
