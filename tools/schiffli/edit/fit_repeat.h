#ifndef SCHIFFLI_TOOLS_EDIT_FIT_REPEAT_H
#define SCHIFFLI_TOOLS_EDIT_FIT_REPEAT_H

#include "tools/schiffli/edit/plane_map.h"

#include <optional>

// The largest uniform scale about the pivot after which the design, then
// taken through after (a map that keeps sizes: mirrors, turns, moves about
// the same pivot), is at most width units wide across its needle points once
// rounded. Nothing when the design has no width to scale.
std::optional<double> FitScale(const Design& design, PlanePoint pivot, const PlaneMap& after,
                               double width);

#endif
