#ifndef SCHIFFLI_T15_T15_STEP_H
#define SCHIFFLI_T15_T15_STEP_H

#include "schiffli/host/tev_coord.h"
#include "schiffli/host/tev_xarray.h"

// Cuts (dx, dy) into the steps a record can move for the maximum stitch
// setting maxStitch, by the long-move policy (T15MoveLimit).
void setT15Step(TevXArray<TevCoord<short>>& steps, int dx, int dy, short maxStitch);

#endif
