#ifndef SCHIFFLI_CODEC_BYTE_PAIR_WRITER_H
#define SCHIFFLI_CODEC_BYTE_PAIR_WRITER_H

#include "schiffli/host/tev_stitch.h"
#include "schiffli/host/tev_xarray.h"

#include <vector>

// The codes a format writes for its commands.
struct PairCodes {
    unsigned char colorChange;
    unsigned char jump;
};

// What the records written add up to, in the file's terms (y up).
struct PairBody {
    std::vector<unsigned char> bytes;
    long colorChanges = 0;
    long minX = 0, maxX = 0, minY = 0, maxY = 0; // of every point reached
};

// The records of a design from (0, 0), as the DST writer makes them: each
// stitch moves the frame to its point; ordinary stitches and types without
// a counterpart as stitch records, jumps as jump records (one even where
// they do not move, so that a run of them stays as it was), a longer move
// in the fewest equal steps; stops (types 2 and 3) reach their point by
// jumps and change colour; borer markers only move, by jumps. A long
// stitch travels by jumps, its last step stitched, unless split is set.
PairBody EncodeBytePairs(const TevXArray<TevStitch>& stitches, const PairCodes& codes, bool split);

#endif
