#ifndef SCHIFFLI_TOOLS_EDIT_MOVE_TO_H
#define SCHIFFLI_TOOLS_EDIT_MOVE_TO_H

#include "tools/schiffli/edit/design_places.h"

// Moves the design, every stitch alike, so that its origin lies at the
// target, to the nearest unit. False, with the design as it was, when a
// stitch would fall outside the 16-bit coordinates.
bool MoveDesignTo(Design& design, DesignOrigin origin, PlanePoint target, std::string& error);

#endif
