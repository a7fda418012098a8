#ifndef SCHIFFLI_FUZZ_SAMPLE_DESIGNS_H
#define SCHIFFLI_FUZZ_SAMPLE_DESIGNS_H

#include "schiffli/host/tev_stitch.h"
#include "schiffli/host/tev_xarray.h"

#include <string>
#include <utility>
#include <vector>

// Small designs that together use every stitch type, long and short
// vectors, colours and machine records: what the seeds are written from.
std::vector<std::pair<std::string, TevXArray<TevStitch>>> SampleDesigns();

#endif
