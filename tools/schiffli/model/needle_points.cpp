#include "tools/schiffli/model/needle_points.h"

#include "schiffli/core/stitch_type.h"

#include <cmath>

namespace {

double SquaredLength(const TevCoord<short>& a, const TevCoord<short>& b) {
    const double dx = double(b.x) - a.x;
    const double dy = double(b.y) - a.y;
    return dx * dx + dy * dy;
}

} // namespace

double NeedlePoint::LineLength() const {
    return line == LineKind::None ? 0 : std::sqrt(SquaredLength(from, point));
}

NeedlePointWalk::NeedlePointWalk(const Design& design, double floatLimit)
    : m_design(design), m_floatLimit(floatLimit) {}

// Squares of 16-bit differences are exact in a double, so a line of exactly
// the limit is never travel.
bool NeedlePointWalk::IsTravel(const TevCoord<short>& from, const TevCoord<short>& to) const {
    return SquaredLength(from, to) > m_floatLimit * m_floatLimit;
}

bool NeedlePointWalk::Next(NeedlePoint& p) {
    if (!NextPlace(p))
        return false;
    p.lineColor = p.color;
    if (p.kind == NeedleKind::Hole) {
        if (m_hole) {
            p.line = LineKind::Borer;
            p.from = m_lastHole;
        }
        m_hole = true;
        m_lastHole = p.point;
        return true;
    }
    if (m_thread) {
        p.from = m_lastThreadPoint;
        p.line = IsTravel(p.from, p.point) ? LineKind::Travel : LineKind::Stitched;
        if (p.kind == NeedleKind::Stop)
            p.lineColor = m_lastThreadColor;
    }
    m_thread = true;
    m_lastThreadPoint = p.point;
    m_lastThreadColor = p.color;
    return true;
}
