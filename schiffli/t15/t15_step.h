#ifndef SCHIFFLI_T15_T15_STEP_H
#define SCHIFFLI_T15_T15_STEP_H

#include "schiffli/host/tev_coord.h"
#include "schiffli/host/tev_xarray.h"

// Rounds half away from zero.
int dts(double d);

// The point a fraction t along v, each component rounded.
TevCoord<int> getVectorDivPoint(TevCoord<int> v, double t);

// Cuts (dx, dy) into the steps a record can move for the maximum stitch
// setting maxStitch; the list is replaced.
void setT15Step(TevXArray<TevCoord<short>>& steps, int dx, int dy, short maxStitch);

#endif
