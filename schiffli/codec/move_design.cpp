#include "schiffli/codec/move_design.h"

#include "schiffli/codec/stitch_type.h"

#include <limits>

namespace {

bool InRange(long v) {
    return v >= std::numeric_limits<short>::min() && v <= std::numeric_limits<short>::max();
}

} // namespace

std::string MoveDesign::RangeError(std::size_t offset) {
    return "the record at offset " + std::to_string(offset) +
           " moves beyond the design's coordinate range";
}

void MoveDesign::Put(unsigned char type) {
    static const TevStitch blank;
    TevStitch& stitch = m_out.add(blank);
    stitch.setPoint(TevCoord<short>(short(m_x), short(m_y)));
    stitch.setFlags(type);
    stitch.setColor(m_color);
}

bool MoveDesign::Add(const MoveRecord& r) {
    if (r.kind == MoveKind::kEnd)
        return true;
    const long x = m_x + r.dx, y = m_y + (m_yUp ? -r.dy : r.dy);
    if (!InRange(x) || !InRange(y))
        return false;
    if (r.kind == MoveKind::kTrim)
        for (int i = 1; i < kTrimJumps; ++i)
            Put(kStitchJump);
    m_x = x;
    m_y = y;
    switch (r.kind) {
    case MoveKind::kJump:
    case MoveKind::kTrim:
        Put(kStitchJump);
        break;
    case MoveKind::kColorChange:
        m_color = static_cast<unsigned char>((m_color + 1) % kColorCycle);
        Put(kStitchStopColor);
        break;
    case MoveKind::kStop:
        Put(kStitchStop);
        break;
    default:
        Put(kStitchNormal);
    }
    return true;
}
