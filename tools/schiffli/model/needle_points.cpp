#include "tools/schiffli/model/needle_points.h"

#include "schiffli/core/stitch_type.h"

#include <cmath>

namespace {

double SquaredLength(const TevCoord<short>& a, const TevCoord<short>& b) {
    const double dx = double(b.x) - a.x;
    const double dy = double(b.y) - a.y;
    return dx * dx + dy * dy;
}

bool IsStop(unsigned char type) {
    return type == kStitchStopColor || type == kStitchStop;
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
    for (; m_next < m_design.length(); ++m_next) {
        const TevStitch& s = m_design[m_next];
        const unsigned char type = s.getFlags();
        if (type == kStitchBorerOn || type == kStitchBorerOff) {
            m_inBorer = type == kStitchBorerOn;
            m_hole = false;
            continue;
        }
        if (type != kStitchNormal && !IsStop(type))
            continue;
        p = NeedlePoint();
        p.index = m_next++;
        p.point = s.getPoint();
        p.color = s.getColor();
        p.lineColor = p.color;
        if (type == kStitchNormal && m_inBorer) {
            p.kind = NeedleKind::Hole;
            if (m_hole) {
                p.line = LineKind::Borer;
                p.from = m_lastHole;
            }
            m_hole = true;
            m_lastHole = p.point;
            return true;
        }
        p.kind = type == kStitchNormal ? NeedleKind::Stitch : NeedleKind::Stop;
        if (m_thread) {
            p.from = m_lastThread.point;
            p.line = IsTravel(p.from, p.point) ? LineKind::Travel : LineKind::Stitched;
            if (p.kind == NeedleKind::Stop)
                p.lineColor = m_lastThread.color;
        }
        m_thread = true;
        m_lastThread = p;
        return true;
    }
    return false;
}
