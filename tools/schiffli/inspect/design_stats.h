#ifndef SCHIFFLI_TOOLS_DESIGN_STATS_H
#define SCHIFFLI_TOOLS_DESIGN_STATS_H

#include "tools/schiffli/formats/design.h"
#include "tools/schiffli/model/needle_points.h"

#include <map>

// What a person wants to know first about a design.
struct DesignStats {
    int total = 0;
    int normal = 0;                             // type 0: stitched
    int jumps = 0;                              // type 1
    int colorStops = 0;                         // type 2: stop with colour change
    int stops = 0;                              // type 3
    int commands = 0;                           // types 4 and 6: carry a machine command
    int borerOn = 0;                            // type 8; each opens a borer section
    int borerOff = 0;                           // type 9
    int other = 0;                              // any other type
    std::map<int, int> stitchesPerColor;        // stitched stitches by colour number
    int minX = 0, minY = 0, maxX = 0, maxY = 0; // over every point
    double threadLength = 0;                    // design units, stitched moves only
    double longestStitch = 0;
};

// A stitched move is the move from the previous point to an ordinary stitch.
DesignStats ComputeStats(const Design& design);

#endif
