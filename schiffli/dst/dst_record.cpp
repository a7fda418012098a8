/*
 * Converts one record between a move with a kind and its three bytes, digit by digit. A move is a
 * sum of weights taken plus, minus or not at all, and kDstDigits tells which bit of which byte
 * stands for each. The kind lies in flag bits of one of the same bytes.
 */
#include "schiffli/dst/dst_record.h"

#include <algorithm>

namespace {

// The balanced ternary digit (-1, 0 or 1) of v at each weight, lowest first.
std::array<int, kDstDigits.size()> TernaryDigits(int v) {
    std::array<int, kDstDigits.size()> digits{};
    for (int& d : digits) {
        // In C++ the remainder takes the sign of v, so 2 and -2 both need folding. For 5 the
        // digits are -1, -1, 1, which is 9 - 3 - 1.
        int r = v % 3;
        if (r == 2)
            r = -1;
        else if (r == -2)
            r = 1;
        d = r;
        v = (v - r) / 3;
    }
    return digits;
}

unsigned char FlagBits(DstRecordKind kind) {
    switch (kind) {
    case DstRecordKind::kJump:
        return kDstJumpBit;
    case DstRecordKind::kColorChange:
        return kDstJumpBit | kDstColorBit;
    default:
        return 0;
    }
}

} // namespace

void EncodeDstRecord(const DstRecord& record, unsigned char* out) {
    if (record.kind == DstRecordKind::kEnd) {
        std::copy(kDstEndRecord.begin(), kDstEndRecord.end(), out);
        return;
    }
    // The bits are ORed in below, so the bytes must start clear.
    std::fill(out, out + kDstRecordSize, 0);
    const auto xs = TernaryDigits(record.dx);
    const auto ys = TernaryDigits(record.dy);
    for (std::size_t i = 0; i < kDstDigits.size(); ++i) {
        const DstDigit& digit = kDstDigits[i];
        unsigned char& byte = out[digit.byte];
        if (xs[i] != 0)
            byte |= xs[i] > 0 ? digit.xPlus : digit.xMinus;
        if (ys[i] != 0)
            byte |= ys[i] > 0 ? digit.yPlus : digit.yMinus;
    }
    out[kDstFlagByte] |= kDstFixedBits | FlagBits(record.kind);
}

DstRecord DecodeDstRecord(const unsigned char* in) {
    DstRecord record;
    const unsigned char flags = in[kDstFlagByte];
    // Tested before the digits, so an end record comes back with a zero move.
    if ((flags & kDstEndMask) == kDstEndMask) {
        record.kind = DstRecordKind::kEnd;
        return record;
    }
    for (const DstDigit& digit : kDstDigits) {
        const unsigned char byte = in[digit.byte];
        const bool xp = byte & digit.xPlus, xm = byte & digit.xMinus;
        const bool yp = byte & digit.yPlus, ym = byte & digit.yMinus;
        // Plus and minus set together cancel to 0 here and are reported as stray bits.
        record.dx += digit.weight * (int(xp) - int(xm));
        record.dy += digit.weight * (int(yp) - int(ym));
        if ((xp && xm) || (yp && ym))
            record.strayBits = true;
    }
    if ((flags & kDstFixedBits) != kDstFixedBits)
        record.strayBits = true;
    // A colour change carries the jump bit as well, so testing for a jump first would hide it.
    if (flags & kDstColorBit)
        record.kind = DstRecordKind::kColorChange;
    else if (flags & kDstJumpBit)
        record.kind = DstRecordKind::kJump;
    return record;
}
