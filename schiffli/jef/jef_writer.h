#ifndef SCHIFFLI_JEF_JEF_WRITER_H
#define SCHIFFLI_JEF_JEF_WRITER_H

#include "schiffli/host/tev_stitch.h"
#include "schiffli/host/tev_xarray.h"

#include <vector>

// The whole JEF file of a design: the header with its counts, extents and
// the smallest hoop that holds the design (the largest when none does), a
// thread for each colour section with a colour code from its colour number,
// the records as EncodeBytePairs makes them, and the end code.
std::vector<unsigned char> EncodeJef(const TevXArray<TevStitch>& stitches, bool split = false);

#endif
