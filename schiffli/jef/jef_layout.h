#ifndef SCHIFFLI_JEF_JEF_LAYOUT_H
#define SCHIFFLI_JEF_JEF_LAYOUT_H

#include "schiffli/codec/byte_pairs.h"

#include <array>
#include <cstddef>

// The byte layout of a JEF file: a header of little-endian 32-bit fields,
// the thread table, then byte-pair records (schiffli/codec/byte_pairs.h)
// from the stitch offset on; one unit 0.1 mm, y up.

constexpr std::size_t kJefStitchOffsetAt = 0; // where the records start
constexpr std::size_t kJefFlagsAt = 4;
constexpr std::size_t kJefDateAt = 8; // 14 digits, a version letter, a blank
constexpr std::size_t kJefDateSize = 16;
constexpr std::size_t kJefThreadCountAt = 24;
constexpr std::size_t kJefPointCountAt = 28; // the records' length in byte pairs
constexpr std::size_t kJefHoopAt = 32;
constexpr std::size_t kJefExtentsAt = 36;   // left, top, right, bottom, from the start point
constexpr std::size_t kJefHoopEdgesAt = 52; // four boxes of four: room left in a hoop, or -1
constexpr std::size_t kJefHoopEdgeBoxes = 4;
constexpr std::size_t kJefThreadTableAt = 116;
// The thread table: a colour code per thread, then a type per thread.
constexpr std::size_t kJefThreadEntrySize = 8;

constexpr unsigned kJefFlags = 0x14;
constexpr unsigned kJefThreadType = 0x0D;
constexpr int kJefNoRoom = -1;

constexpr unsigned char kJefColorChange = 0x01;
constexpr unsigned char kJefJump = 0x02;
constexpr unsigned char kJefEnd = 0x10;

inline MoveKind JefCodeKind(unsigned char code) {
    switch (code) {
    case kJefColorChange:
        return MoveKind::kColorChange;
    case kJefJump:
        return MoveKind::kJump;
    case kJefEnd:
        return MoveKind::kEnd;
    default:
        return MoveKind::kStop;
    }
}

// The hoops by code, in 0.1 mm.
struct JefHoop {
    int code;
    int width, height;
};

constexpr std::array<JefHoop, 5> kJefHoops = {{
    {0, 1100, 1100},
    {1, 500, 500},
    {2, 1400, 2000},
    {3, 1260, 1100},
    {4, 2000, 2000},
}};

// The hoops whose room the edge boxes give, in their order.
constexpr std::array<int, kJefHoopEdgeBoxes> kJefEdgeHoops = {0, 1, 2, 4};

#endif
