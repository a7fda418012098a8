#ifndef SCHIFFLI_TOOLS_EDIT_LENGTH_CHANGES_H
#define SCHIFFLI_TOOLS_EDIT_LENGTH_CHANGES_H

#include "tools/schiffli/formats/design.h"

#include <string>
#include <vector>

// What the edit may make of a stitch that the machine took before.
struct StitchLimits {
    double longestMm = 12; // the longest stitch the machine takes
    int minStitch = 1;     // MIN_STITCH, in units: T15 leaves out ordinary stitches no longer
    double unitMm = 0.1;   // one design unit
};

// The stitched lines of edited, the same design as before with its points
// moved, that the edit made longer than the machine takes or no longer than
// MIN_STITCH: one line each kind, with the stitches named.
std::vector<std::string> LengthChanges(const Design& before, const Design& edited,
                                       const StitchLimits& limits);

#endif
