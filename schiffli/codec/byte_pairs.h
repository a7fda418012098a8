#ifndef SCHIFFLI_CODEC_BYTE_PAIRS_H
#define SCHIFFLI_CODEC_BYTE_PAIRS_H

#include "schiffli/codec/move_record.h"

#include <cstddef>

// The body that EXP and JEF share: each record a pair of signed bytes, the
// move on x and y (-127..127), unless x is the escape byte 0x80; then y is
// a command code and, but for the end code, a second pair gives its move.
constexpr unsigned char kPairEscape = 0x80;
constexpr int kPairMaxMove = 127;
constexpr std::size_t kPairSize = 2;
constexpr std::size_t kEscapedSize = 4;

// What each command code of a format means.
using PairCodeKind = MoveKind (*)(unsigned char code);

inline int PairValue(unsigned char b) {
    return b < 0x80 ? int(b) : int(b) - 0x100;
}

// Calls visit(offset, record) for each whole record from `from`, in file
// order, up to the end code; visit returns false to stop there.
template <typename Visit>
MoveWalkEnd WalkBytePairs(const unsigned char* data, std::size_t size, std::size_t from,
                          PairCodeKind kindOf, Visit&& visit) {
    std::size_t offset = from;
    while (size - offset >= kPairSize) {
        MoveRecord r;
        const unsigned char* p = data + offset;
        if (p[0] != kPairEscape) {
            r.dx = PairValue(p[0]);
            r.dy = PairValue(p[1]);
            r.size = kPairSize;
        } else {
            r.escaped = true;
            r.code = p[1];
            r.kind = kindOf(r.code);
            if (r.kind == MoveKind::kEnd)
                return {offset, MoveWalkStop::kEndRecord};
            if (size - offset < kEscapedSize)
                break;
            r.dx = PairValue(p[2]);
            r.dy = PairValue(p[3]);
            r.size = kEscapedSize;
        }
        if (!visit(offset, r))
            return {offset, MoveWalkStop::kStopped};
        offset += r.size;
    }
    return {offset, MoveWalkStop::kEndOfData};
}

#endif
