#ifndef SCHIFFLI_TOOLS_EDIT_DESIGN_EDIT_H
#define SCHIFFLI_TOOLS_EDIT_DESIGN_EDIT_H

#include "tools/schiffli/edit/color_map.h"
#include "tools/schiffli/edit/design_places.h"
#include "tools/schiffli/edit/length_changes.h"

#include <optional>
#include <string>
#include <vector>

// The edits of one run, in design units. They apply in this order, whatever
// order they were given in:
//   1. the scale (scaleX and scaleY, or the one that fits fitWidth),
//   2. the mirror, 3. the turn: these three about one pivot, about or the
//      centre of the design's needle points, and rounded once;
//   4. the move of the design's origin to moveTo;
//   5. the merge of another design, as it is, after the edited one;
//   6. the renumbering of colours, over the merged design too.
struct DesignEdit {
    double scaleX = 1, scaleY = 1;
    std::optional<double> fitWidth; // the widest the needle points may be, in units
    std::optional<MirrorAxis> mirror;
    double rotateDegrees = 0;
    std::optional<PlanePoint> about;
    std::optional<PlanePoint> moveTo;
    DesignOrigin origin = DesignOrigin::First; // what moveTo and mergeAt place
    const Design* merge = nullptr;
    std::optional<PlanePoint> mergeAt;
    std::optional<ColorMap> colors;
};

struct EditOutcome {
    double scale = 1; // the uniform scale that fitWidth chose
    // Stitches the edit made too long for the machine or too short for T15.
    std::vector<std::string> warnings;
};

// The edits on the design; limits, when given, for the warnings. False, with
// the design as it was and error telling why, when a stitch would fall
// outside the 16-bit coordinates, a colour beyond 255, or the design has no
// width to fit.
bool ApplyEdit(Design& design, const DesignEdit& edit, const StitchLimits* limits,
               EditOutcome& outcome, std::string& error);

#endif
