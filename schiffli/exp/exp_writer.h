#ifndef SCHIFFLI_EXP_EXP_WRITER_H
#define SCHIFFLI_EXP_EXP_WRITER_H

#include "schiffli/host/tev_stitch.h"
#include "schiffli/host/tev_xarray.h"

#include <vector>

// The whole EXP file of a design, its records as EncodeBytePairs makes
// them, without an end code: the file ends with its last record.
std::vector<unsigned char> EncodeExp(const TevXArray<TevStitch>& stitches, bool split = false);

#endif
