#ifndef SCHIFFLI_PES_PES_READER_H
#define SCHIFFLI_PES_PES_READER_H

#include "schiffli/host/tev_stitch.h"
#include "schiffli/host/tev_xarray.h"
#include "schiffli/platform/failure.h"

#include <cstddef>
#include <string>

struct PesDesign {
    TevXArray<TevStitch> stitches;
    std::string label;
};

// Reads a whole PES file from memory: the stitch records of its PEC block
// into the host's stitch list, as MoveDesign builds it (a trim as a run of
// jumps). A file that ends inside a record reads up to it. False, with a
// one-line reason naming the byte offset, for headers that do not read, a
// block without a single record, or moves that leave the design range.
bool DecodePes(const unsigned char* data, std::size_t size, PesDesign& design, Failure& failure);

#endif
