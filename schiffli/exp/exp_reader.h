#ifndef SCHIFFLI_EXP_EXP_READER_H
#define SCHIFFLI_EXP_EXP_READER_H

#include "schiffli/host/tev_stitch.h"
#include "schiffli/host/tev_xarray.h"
#include "schiffli/platform/failure.h"

#include <cstddef>
#include <string>

// Reads a whole EXP file from memory into the host's stitch list, as
// MoveDesign builds it. A file that ends inside a record reads up to it.
// False, with a one-line reason naming the byte offset, for a file without
// a single record or one whose moves leave the design range.
bool DecodeExp(const unsigned char* data, std::size_t size, TevXArray<TevStitch>& stitches,
               Failure& failure);

#endif
