#ifndef SCHIFFLI_CODEC_STITCH_TYPE_H
#define SCHIFFLI_CODEC_STITCH_TYPE_H

// Stitch types as the converter reads and writes them (TevStitch flags).
enum StitchType : unsigned char {
    kStitchNormal = 0,
    kStitchJump = 1,
    kStitchStopColor = 2,
    kStitchStop = 3,
    kStitchCommand4 = 4,
    kStitchCommand6 = 6,
    kStitchBorerOn = 8,
    kStitchBorerOff = 9,
};

// A run of this many jumps or more between two needle points is a trim:
// where a machine that cuts would cut the thread. Readers of formats with a
// trim of their own write it as such a run.
constexpr int kTrimJumps = 3;

// Colour numbers: each colour change raises the number by one, and this many
// wraps it back to 0, in every format.
constexpr int kColorCycle = 20;

#endif
