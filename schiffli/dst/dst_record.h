#ifndef SCHIFFLI_DST_DST_RECORD_H
#define SCHIFFLI_DST_DST_RECORD_H

#include "schiffli/dst/dst_layout.h"

#include <cstring>

enum class DstRecordKind { kStitch, kJump, kColorChange, kEnd };

// One record as the machine reads it: a move in DST terms (y up) and a kind.
struct DstRecord {
    int dx = 0;
    int dy = 0;
    DstRecordKind kind = DstRecordKind::kStitch;
    // Bits that no writer sets: a digit's plus and minus bits together, or
    // the fixed bits of byte 2 clear. The move reads as the sum of the bits.
    bool strayBits = false;
};

// The digits tables, looked up once per byte instead of decoded digit by
// digit: a record is read and written for every stitch.
struct DstByteMoves {
    signed char dx[kDstRecordSize][256];
    signed char dy[kDstRecordSize][256];
    bool stray[kDstRecordSize][256]; // a digit's plus and minus bits together
};

struct DstMoveBytes {
    // Index: the move plus kDstMaxMove.
    unsigned char x[2 * kDstMaxMove + 1][kDstRecordSize];
    unsigned char y[2 * kDstMaxMove + 1][kDstRecordSize];
};

constexpr DstByteMoves MakeDstByteMoves() {
    DstByteMoves t{};
    for (std::size_t at = 0; at < kDstRecordSize; ++at)
        for (unsigned b = 0; b < 256; ++b)
            for (const DstDigit& d : kDstDigits) {
                if (d.byte != at)
                    continue;
                const bool xp = b & d.xPlus, xm = b & d.xMinus;
                const bool yp = b & d.yPlus, ym = b & d.yMinus;
                t.dx[at][b] = static_cast<signed char>(t.dx[at][b] + d.weight * (xp - xm));
                t.dy[at][b] = static_cast<signed char>(t.dy[at][b] + d.weight * (yp - ym));
                t.stray[at][b] = t.stray[at][b] || (xp && xm) || (yp && ym);
            }
    return t;
}

// Each move in balanced ternary, lowest digit first, its bits for either axis.
constexpr DstMoveBytes MakeDstMoveBytes() {
    DstMoveBytes t{};
    for (int move = -kDstMaxMove; move <= kDstMaxMove; ++move) {
        int v = move;
        for (const DstDigit& d : kDstDigits) {
            int r = v % 3;
            r = r == 2 ? -1 : r == -2 ? 1 : r;
            v = (v - r) / 3;
            if (r == 0)
                continue;
            t.x[move + kDstMaxMove][d.byte] |= r > 0 ? d.xPlus : d.xMinus;
            t.y[move + kDstMaxMove][d.byte] |= r > 0 ? d.yPlus : d.yMinus;
        }
    }
    return t;
}

inline constexpr DstByteMoves kDstByteMoves = MakeDstByteMoves();
inline constexpr DstMoveBytes kDstMoveBytes = MakeDstMoveBytes();

inline unsigned char DstFlagBits(DstRecordKind kind) {
    switch (kind) {
    case DstRecordKind::kJump:
        return kDstJumpBit;
    case DstRecordKind::kColorChange:
        return kDstJumpBit | kDstColorBit;
    default:
        return 0;
    }
}

// dx and dy must lie in -kDstMaxMove..kDstMaxMove; an end record ignores them.
inline void EncodeDstRecord(const DstRecord& record, unsigned char* out) {
    if (record.kind == DstRecordKind::kEnd) {
        std::memcpy(out, kDstEndRecord.data(), kDstRecordSize);
        return;
    }
    const unsigned char* x = kDstMoveBytes.x[record.dx + kDstMaxMove];
    const unsigned char* y = kDstMoveBytes.y[record.dy + kDstMaxMove];
    out[0] = static_cast<unsigned char>(x[0] | y[0]);
    out[1] = static_cast<unsigned char>(x[1] | y[1]);
    out[2] = static_cast<unsigned char>(x[2] | y[2] | kDstFixedBits | DstFlagBits(record.kind));
}

inline DstRecord DecodeDstRecord(const unsigned char* in) {
    DstRecord record;
    const unsigned char flags = in[kDstFlagByte];
    if ((flags & kDstEndMask) == kDstEndMask) {
        record.kind = DstRecordKind::kEnd;
        return record;
    }
    const DstByteMoves& t = kDstByteMoves;
    record.dx = t.dx[0][in[0]] + t.dx[1][in[1]] + t.dx[2][in[2]];
    record.dy = t.dy[0][in[0]] + t.dy[1][in[1]] + t.dy[2][in[2]];
    record.strayBits = t.stray[0][in[0]] || t.stray[1][in[1]] || t.stray[2][in[2]] ||
                       (flags & kDstFixedBits) != kDstFixedBits;
    if (flags & kDstColorBit)
        record.kind = DstRecordKind::kColorChange;
    else if (flags & kDstJumpBit)
        record.kind = DstRecordKind::kJump;
    return record;
}

#endif
