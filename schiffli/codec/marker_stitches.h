#ifndef SCHIFFLI_CODEC_MARKER_STITCHES_H
#define SCHIFFLI_CODEC_MARKER_STITCHES_H

#include "schiffli/host/tev_stitch.h"
#include "schiffli/host/tev_xarray.h"

// A marker stitch stands for a record that switches a state instead of
// moving: at the point of the last stitch, or at (0, 0), with the record
// code `code`, in colour `color`.
void AddExtraCode(TevXArray<TevStitch>& stitches, unsigned char type, unsigned char code,
                  int color);

// The same for a borer marker, which carries the borer parameter in the low
// byte of its record's first value.
void AddExtraBorerCode(TevXArray<TevStitch>& stitches, unsigned char type, unsigned char code,
                       int color, unsigned char borerParam);

#endif
