#ifndef SCHIFFLI_DST_DST_READER_H
#define SCHIFFLI_DST_DST_READER_H

#include "schiffli/host/tev_stitch.h"
#include "schiffli/host/tev_xarray.h"

#include <cstddef>
#include <string>

struct DstDesign {
    TevXArray<TevStitch> stitches;
    std::string label;
};

// Reads a whole DST file from memory. The records are the truth: the header
// gives only the label. Stitch records give type 0, jumps type 1, colour
// changes type 2 with the next colour number (0..19, then 0 again).
// False, with a one-line reason, for a file shorter than the header, one
// without a single record, or one whose moves leave the 16-bit design range.
bool DecodeDst(const unsigned char* data, std::size_t size, DstDesign& design, std::string& error);

#endif
