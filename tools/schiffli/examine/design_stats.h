#ifndef SCHIFFLI_TOOLS_DESIGN_STATS_H
#define SCHIFFLI_TOOLS_DESIGN_STATS_H

#include "tools/schiffli/formats/design.h"

// The stitches of a design by type, as its file holds them. What the needle
// makes of them is in the needle figures (model/needle_figures.h).
struct DesignStats {
    int total = 0;
    int normal = 0;     // type 0: stitched
    int jumps = 0;      // type 1
    int colorStops = 0; // type 2: stop with colour change
    int stops = 0;      // type 3
    int commands = 0;   // types 4 and 6: carry a machine command
    int borerOn = 0;    // type 8; each opens a borer section
    int borerOff = 0;   // type 9
    int other = 0;      // any other type
};

DesignStats ComputeStats(const Design& design);

#endif
