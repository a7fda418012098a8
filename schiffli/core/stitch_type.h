#ifndef SCHIFFLI_CORE_STITCH_TYPE_H
#define SCHIFFLI_CORE_STITCH_TYPE_H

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

#endif
