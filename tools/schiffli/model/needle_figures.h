#ifndef SCHIFFLI_TOOLS_MODEL_NEEDLE_FIGURES_H
#define SCHIFFLI_TOOLS_MODEL_NEEDLE_FIGURES_H

#include "tools/schiffli/model/needle_points.h"

#include <map>

// Lengths are in design units.
struct ThreadFigures {
    int stitches = 0;         // needle points of kind Stitch
    int stitchedLines = 0;
    double threadLength = 0;  // stitched lines: thread on the fabric
    int travelLines = 0;
    double travelLength = 0;
    double longestStitch = 0; // the longest stitched line
    int trims = 0;            // lines across a trim, of any length
};

// What a walk over the needle points of a design finds, in total and by
// colour: a stitch counts for its own colour, a line for the thread that
// makes it. A line of no length is none.
struct NeedleFigures {
    int needlePoints = 0;
    int stops = 0;
    int holes = 0;
    ThreadFigures total;
    std::map<int, ThreadFigures> byColor; // colours that have a stitch or a line
    // Around every needle point; all zero when there is none.
    int minX = 0, minY = 0, maxX = 0, maxY = 0;
    NeedlePoint first, last;
};

NeedleFigures MeasureNeedlePoints(const Design& design, double floatLimit = kDefaultFloatLimit);

#endif
