#ifndef SCHIFFLI_CODEC_MOVE_RECORD_H
#define SCHIFFLI_CODEC_MOVE_RECORD_H

#include <cstddef>

// One record of a format that moves the frame by relative steps (EXP, JEF,
// the PEC block of PES), in the file's own terms: its axes, its units of
// 0.1 mm.
enum class MoveKind {
    kStitch,
    kJump,
    kTrim,        // cut the thread here, then move as a jump
    kColorChange, // move, then change to the next thread
    kStop,        // move, then stop the machine
    kEnd,
};

struct MoveRecord {
    int dx = 0;
    int dy = 0;
    MoveKind kind = MoveKind::kStitch;
    std::size_t size = 0;   // bytes the record takes
    bool escaped = false;   // a command behind an escape byte
    unsigned char code = 0; // its code
};

// Where a walk over a file's records ended, DST's included.
enum class MoveWalkStop {
    kEndRecord, // at the end record; bytes behind it are not read
    kEndOfData, // no end record: at the first byte that makes no whole record
    kStopped,   // the visitor asked to stop at this record
};

struct MoveWalkEnd {
    std::size_t offset;
    MoveWalkStop reason;
};

#endif
