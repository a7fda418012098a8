#ifndef SCHIFFLI_PES_PES_RECORDS_H
#define SCHIFFLI_PES_PES_RECORDS_H

#include "schiffli/codec/move_record.h"
#include "schiffli/pes/pes_layout.h"

#include <cstddef>

// One coordinate of a record: its value, its flags, the bytes it takes; no
// bytes when the data ends inside it.
struct PecCoordinate {
    int value = 0;
    unsigned char flags = 0;
    std::size_t size = 0;
};

inline PecCoordinate ReadPecCoordinate(const unsigned char* p, std::size_t left) {
    PecCoordinate c;
    if (left == 0)
        return c;
    if (!(p[0] & kPecLongBit)) {
        c.value = p[0] > kPecShortMax ? int(p[0]) - 0x80 : int(p[0]);
        c.size = 1;
        return c;
    }
    if (left < 2)
        return c;
    const int v = (p[0] & kPecHighBits) << 8 | p[1];
    c.value = v > kPecLongMax ? v - 0x1000 : v;
    c.flags = p[0];
    c.size = 2;
    return c;
}

// Calls visit(offset, record) for each whole record from `from` up to the
// end byte; visit returns false to stop there.
template <typename Visit>
MoveWalkEnd WalkPecRecords(const unsigned char* data, std::size_t size, std::size_t from,
                           Visit&& visit) {
    std::size_t offset = from;
    while (offset < size) {
        const unsigned char* p = data + offset;
        const std::size_t left = size - offset;
        if (p[0] == kPecEnd)
            return {offset, MoveWalkStop::kEndRecord};
        MoveRecord r;
        if (left >= 2 && p[0] == kPecColorChange[0] && p[1] == kPecColorChange[1]) {
            if (left < kPecColorChangeSize)
                break;
            r.kind = MoveKind::kColorChange;
            r.size = kPecColorChangeSize;
        } else {
            const PecCoordinate x = ReadPecCoordinate(p, left);
            const PecCoordinate y =
                x.size ? ReadPecCoordinate(p + x.size, left - x.size) : PecCoordinate();
            if (!y.size)
                break;
            const unsigned char flags = x.flags | y.flags;
            r.dx = x.value;
            r.dy = y.value;
            r.size = x.size + y.size;
            r.kind = flags & kPecTrimBit   ? MoveKind::kTrim
                     : flags & kPecJumpBit ? MoveKind::kJump
                                           : MoveKind::kStitch;
        }
        if (!visit(offset, r))
            return {offset, MoveWalkStop::kStopped};
        offset += r.size;
    }
    return {offset, MoveWalkStop::kEndOfData};
}

#endif
