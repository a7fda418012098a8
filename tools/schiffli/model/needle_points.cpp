#include "tools/schiffli/model/needle_points.h"

#include "schiffli/codec/stitch_type.h"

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
    : m_stitches(design.data()), m_count(design.length()),
      m_limitSquared(floatLimit * floatLimit) {}

NeedlePointWalk::NeedlePointWalk(const Design& run, std::function<bool()> more)
    : m_run(&run), m_more(std::move(more)), m_stitches(run.data()), m_count(run.length()),
      m_limitSquared(kDefaultFloatLimit * kDefaultFloatLimit) {}

bool NeedlePointWalk::NextRun() {
    if (!m_more())
        return false;
    m_stitches = m_run->data();
    m_count = m_run->length();
    m_next = 0;
    return true;
}

// Every field of p is set, so that a caller's point needs no reset. Squares
// of 16-bit differences are exact in a double, so a line of exactly the
// limit is never travel.
inline bool NeedlePointWalk::Thread(const TevStitch& s, NeedleKind kind, NeedlePoint& p) {
    p.index = m_next - 1;
    p.point = s.getPoint();
    p.color = s.getColor();
    p.kind = kind;
    p.from = m_lastThreadPoint;
    p.lineColor = kind == NeedleKind::Stop && m_thread ? m_lastThreadColor : p.color;
    const bool trim = m_thread && m_jumps >= kTrimJumps;
    p.trimStart = trim ? m_firstJump : -1;
    p.line = !m_thread ? LineKind::None
             : trim || SquaredLength(m_lastThreadPoint, p.point) > m_limitSquared
                 ? LineKind::Travel
                 : LineKind::Stitched;
    m_jumps = 0;
    m_thread = true;
    m_lastThreadPoint = p.point;
    m_lastThreadColor = p.color;
    return true;
}

inline bool NeedlePointWalk::Hole(const TevStitch& s, NeedlePoint& p) {
    p.index = m_next - 1;
    p.point = s.getPoint();
    p.color = s.getColor();
    p.kind = NeedleKind::Hole;
    p.line = m_hole ? LineKind::Borer : LineKind::None;
    p.from = m_hole ? m_lastHole : TevCoord<short>();
    p.lineColor = p.color;
    p.trimStart = -1;
    m_jumps = 0;
    m_hole = true;
    m_lastHole = p.point;
    return true;
}

bool NeedlePointWalk::Next(NeedlePoint& p) {
    while (m_next < m_count) {
        const TevStitch& s = m_stitches[m_next++];
        switch (s.getFlags()) {
        case kStitchNormal:
            return m_inBorer ? Hole(s, p) : Thread(s, NeedleKind::Stitch, p);
        case kStitchStopColor:
        case kStitchStop:
            return Thread(s, NeedleKind::Stop, p);
        case kStitchBorerOn:
        case kStitchBorerOff:
            m_inBorer = s.getFlags() == kStitchBorerOn;
            m_hole = false;
            break;
        case kStitchJump:
            if (m_jumps++ == 0)
                m_firstJump = m_next - 1;
            break;
        default:
            break;
        }
    }
    return false;
}

int CountNeedlePoints(const Design& design) {
    NeedlePointWalk walk(design);
    int count = 0;
    for (NeedlePoint p; walk.NextPlace(p);)
        ++count;
    return count;
}

namespace {

bool decides(unsigned char type) {
    return type == kStitchNormal || type == kStitchStopColor || type == kStitchStop ||
           type == kStitchBorerOn || type == kStitchBorerOff;
}

const TevStitch* nextDeciding(const TevStitch* s, const TevStitch* end) {
    while (s != end && !decides(s->getFlags()))
        ++s;
    return s;
}

} // namespace

// Straight over both lists, without a point made: most of a comparison of a
// design with its read-back is this loop.
long NeedlePointWalk::SkipAlike(NeedlePointWalk& other, int& lastIndex) {
    if (m_inBorer != other.m_inBorer)
        return 0;
    const TevStitch* const endA = m_stitches + m_count;
    const TevStitch* const endB = other.m_stitches + other.m_count;
    const TevStitch* x = nextDeciding(m_stitches + m_next, endA);
    const TevStitch* y = nextDeciding(other.m_stitches + other.m_next, endB);
    const TevStitch* last = nullptr;
    bool borer = m_inBorer;
    long passed = 0;
    for (; x != endA && y != endB; x = nextDeciding(x + 1, endA), y = nextDeciding(y + 1, endB)) {
        const unsigned char type = x->getFlags();
        if (type != y->getFlags())
            break;
        if (type == kStitchBorerOn || type == kStitchBorerOff) {
            borer = type == kStitchBorerOn;
            continue;
        }
        if (x->getColor() != y->getColor() || x->getPoint() != y->getPoint())
            break;
        last = x;
        ++passed;
    }
    if (last)
        lastIndex = int(last - m_stitches);
    m_next = int(x - m_stitches);
    other.m_next = int(y - other.m_stitches);
    m_inBorer = other.m_inBorer = borer;
    return passed;
}
