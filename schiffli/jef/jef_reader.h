#ifndef SCHIFFLI_JEF_JEF_READER_H
#define SCHIFFLI_JEF_JEF_READER_H

#include "schiffli/host/tev_stitch.h"
#include "schiffli/host/tev_xarray.h"
#include "schiffli/platform/failure.h"

#include <cstddef>
#include <string>

// Reads a whole JEF file from memory into the host's stitch list, as
// MoveDesign builds it: the records are the truth, the header gives only
// where they start. A file that ends inside a record reads up to it.
// False, with a one-line reason naming the byte offset, for a header that
// does not read, a file without a single record, or moves that leave the
// design range.
bool DecodeJef(const unsigned char* data, std::size_t size, TevXArray<TevStitch>& stitches,
               Failure& failure);

#endif
