#ifndef SCHIFFLI_SCHIFFLI_H
#define SCHIFFLI_SCHIFFLI_H

// Everything a host needs: the converter, the stitch model it works on, and
// the needle patterns with the design data file.

#include "schiffli/core/saurer_file.h"
#include "schiffli/codec/stitch_type.h"
#include "schiffli/export.h"
#include "schiffli/host/angle.h"
#include "schiffli/host/string_utils.h"
#include "schiffli/host/tev_coord.h"
#include "schiffli/host/tev_saurer.h"
#include "schiffli/host/tev_stitch.h"
#include "schiffli/host/tev_xarray.h"
#include "schiffli/needles/needles_pattern.h"
#include "schiffli/needles/needles_pattern_array.h"
#include "schiffli/needles/saurer_data.h"
#include "schiffli/needles/saurer_file_name.h"
#include "schiffli/pat/pat_layout.h"
#include "schiffli/version.h"

#endif
