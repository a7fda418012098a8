#ifndef SCHIFFLI_EXP_EXP_LAYOUT_H
#define SCHIFFLI_EXP_EXP_LAYOUT_H

#include "schiffli/codec/byte_pairs.h"

// The byte layout of an EXP file: no header, only byte-pair records from
// the first byte on (schiffli/codec/byte_pairs.h), one unit 0.1 mm, y up.
// Command codes behind the escape byte; of the codes no writer uses, an odd
// one reads as a colour change and an even one as a stop.
constexpr unsigned char kExpColorChange = 0x01;
constexpr unsigned char kExpJump = 0x04;
constexpr unsigned char kExpJumpToo = 0x02; // the other code files use for a jump
constexpr unsigned char kExpEnd = 0x80;

inline MoveKind ExpCodeKind(unsigned char code) {
    switch (code) {
    case kExpJump:
    case kExpJumpToo:
        return MoveKind::kJump;
    case kExpEnd:
        return MoveKind::kEnd;
    default:
        return code % 2 ? MoveKind::kColorChange : MoveKind::kStop;
    }
}

#endif
