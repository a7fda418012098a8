#ifndef SCHIFFLI_DST_DST_WRITER_H
#define SCHIFFLI_DST_DST_WRITER_H

#include "schiffli/codec/long_move.h"
#include "schiffli/host/tev_stitch.h"
#include "schiffli/host/tev_xarray.h"

#include <string>
#include <vector>

// The whole DST file of a design, starting from (0, 0). Each stitch moves
// the frame to its point: ordinary stitches and every type without a DST
// counterpart as stitch records, jumps as jump records, a move longer than
// one record in the fewest equal steps. Stops (types 2 and 3) reach their
// point by jumps and then change colour; borer on/off markers only move, by
// jumps.
std::vector<unsigned char> EncodeDst(const TevXArray<TevStitch>& stitches, const std::string& label,
                                     LongStitch longStitch = LongStitch::Travel);

#endif
