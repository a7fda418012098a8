#ifndef SCHIFFLI_DST_DST_RECORD_H
#define SCHIFFLI_DST_DST_RECORD_H

#include "schiffli/dst/dst_layout.h"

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

// dx and dy must lie in -kDstMaxMove..kDstMaxMove; an end record ignores them.
void EncodeDstRecord(const DstRecord& record, unsigned char* out);

DstRecord DecodeDstRecord(const unsigned char* in);

#endif
