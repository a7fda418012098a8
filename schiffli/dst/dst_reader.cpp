#include "schiffli/dst/dst_reader.h"

#include "schiffli/codec/stitch_type.h"
#include "schiffli/dst/dst_header.h"
#include "schiffli/dst/dst_records.h"

#include <algorithm>
#include <climits>

namespace {

unsigned char StitchTypeOf(DstRecordKind kind) {
    switch (kind) {
    case DstRecordKind::kJump:
        return kStitchJump;
    case DstRecordKind::kColorChange:
        return kStitchStopColor;
    default:
        return kStitchNormal;
    }
}

} // namespace

bool DecodeDst(const unsigned char* data, std::size_t size, DstDesign& design, Failure& failure) {
    design.stitches.reset();
    DstStitchRuns runs(data, size);
    if (!runs.Next(design.stitches, INT_MAX, failure)) {
        design.stitches.reset();
        return false;
    }
    design.label = ParseDstHeader(data).label;
    return true;
}

bool DstStitchRuns::Next(TevXArray<TevStitch>& stitches, int n, Failure& failure) {
    if (m_done)
        return true;
    if (m_offset == 0) {
        if (m_size < kDstHeaderSize) {
            failure = Failure::Of(FailureKind::Damaged, "shorter than the " +
                                                            std::to_string(kDstHeaderSize) +
                                                            "-byte DST header");
            return false;
        }
        m_offset = kDstHeaderSize;
    }
    // Each whole record gives at most one stitch: the list never grows.
    const std::size_t records = (m_size - m_offset) / kDstRecordSize;
    const int room = int(std::min<std::size_t>(records, std::size_t(n)));
    stitches.reserve(stitches.length() + std::min(room, INT_MAX - stitches.length()));
    long x = m_x, y = m_y;
    // A fresh stitch for each record, only its point, type and colour set.
    static const TevStitch blank;
    unsigned char color = m_color;
    int made = 0;
    bool outOfRange = false;
    const MoveWalkEnd stop = WalkDstRecords(
        m_data, m_size,
        [&](std::size_t, const DstRecord& r) {
            if (made == n)
                return false;
            x += r.dx;
            y += r.dy;
            if (!InDesignRange(x, y)) {
                outOfRange = true;
                return false;
            }
            if (r.kind == DstRecordKind::kColorChange)
                color = (color + 1) % kDstColorsPerCycle;
            TevStitch& stitch = stitches.add(blank);
            stitch.setPoint(TevCoord<short>(short(x), short(-y)));
            stitch.setFlags(StitchTypeOf(r.kind));
            stitch.setColor(color);
            ++made;
            return true;
        },
        m_offset);
    if (outOfRange) {
        failure = Failure::Of(FailureKind::Damaged,
                              "the record at offset " + std::to_string(stop.offset) +
                                  " moves beyond the design's coordinate range");
        return false;
    }
    m_offset = stop.offset;
    m_x = x;
    m_y = y;
    m_color = color;
    m_any = m_any || made > 0;
    m_done = stop.reason != MoveWalkStop::kStopped;
    if (m_done && !m_any) {
        failure = Failure::Of(FailureKind::Damaged, "no stitch records behind the DST header");
        return false;
    }
    return true;
}
