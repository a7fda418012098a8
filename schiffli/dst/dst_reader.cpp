#include "schiffli/dst/dst_reader.h"

#include "schiffli/core/stitch_type.h"
#include "schiffli/dst/dst_header.h"
#include "schiffli/dst/dst_records.h"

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

bool DecodeDst(const unsigned char* data, std::size_t size, DstDesign& design, std::string& error) {
    if (size < kDstHeaderSize) {
        error = "shorter than the " + std::to_string(kDstHeaderSize) + "-byte DST header";
        return false;
    }
    design.stitches.reset();
    design.label = ParseDstHeader(data).label;
    // Each whole record gives at most one stitch: the list never grows.
    const std::size_t records = (size - kDstHeaderSize) / kDstRecordSize;
    design.stitches.reserve(int(records < std::size_t(INT_MAX) ? records : std::size_t(INT_MAX)));
    long x = 0, y = 0;
    // A fresh stitch for each record, only its point, type and colour set.
    static const TevStitch blank;
    unsigned char color = 0;
    const DstRecordsStop stop = WalkDstRecords(data, size, [&](std::size_t, const DstRecord& r) {
        x += r.dx;
        y += r.dy;
        if (!InDesignRange(x, y))
            return false;
        if (r.kind == DstRecordKind::kColorChange)
            color = (color + 1) % kDstColorsPerCycle;
        TevStitch& stitch = design.stitches.add(blank);
        stitch.setPoint(TevCoord<short>(short(x), short(-y)));
        stitch.setFlags(StitchTypeOf(r.kind));
        stitch.setColor(color);
        return true;
    });
    if (stop.reason == DstStopReason::kStopped) {
        error = "the record at offset " + std::to_string(stop.offset) +
                " moves beyond the design's coordinate range";
        design.stitches.reset();
        return false;
    }
    if (design.stitches.length() == 0) {
        error = "no stitch records behind the DST header";
        return false;
    }
    return true;
}
