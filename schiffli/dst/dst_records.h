#ifndef SCHIFFLI_DST_DST_RECORDS_H
#define SCHIFFLI_DST_DST_RECORDS_H

#include "schiffli/codec/move_record.h"
#include "schiffli/dst/dst_record.h"

#include <cstddef>
#include <limits>

// Whether a point reached in DST terms is a design point: design y is DST y
// reversed, and both must fit a design coordinate.
inline bool InDesignRange(long x, long y) {
    constexpr long lo = std::numeric_limits<short>::min();
    constexpr long hi = std::numeric_limits<short>::max();
    return x >= lo && x <= hi && -y >= lo && -y <= hi;
}

// Calls visit(offset, record) for each whole record behind the header, in
// file order, up to the end record; visit returns false to stop. size must
// be at least kDstHeaderSize. A walk stopped may go on from the record it
// stopped at.
template <typename Visit>
MoveWalkEnd WalkDstRecords(const unsigned char* data, std::size_t size, Visit&& visit,
                           std::size_t from = kDstHeaderSize) {
    std::size_t offset = from;
    for (; size - offset >= kDstRecordSize; offset += kDstRecordSize) {
        const DstRecord record = DecodeDstRecord(data + offset);
        if (record.kind == DstRecordKind::kEnd)
            return {offset, MoveWalkStop::kEndRecord};
        if (!visit(offset, record))
            return {offset, MoveWalkStop::kStopped};
    }
    return {offset, MoveWalkStop::kEndOfData};
}

#endif
