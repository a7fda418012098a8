#ifndef SCHIFFLI_TOOLS_EDIT_MERGE_H
#define SCHIFFLI_TOOLS_EDIT_MERGE_H

#include "tools/schiffli/edit/design_places.h"

#include <optional>

// Another design after this one: a colour stop where this one ends, a jump
// to where the other starts, then the other's stitches. Each stop raises the
// colour number by one, as every format counts them, so the other's colour
// numbers are raised to follow this one's last. A borer section this one
// leaves open is closed first, so that the other's stitches are no holes.
// With at, the other is moved so that its origin lies there; without, it
// stays where it is. False, with the design as it was, when a stitch would
// fall outside the 16-bit coordinates or a colour number beyond 255.
bool MergeDesign(Design& design, const Design& other, std::optional<PlanePoint> at,
                 DesignOrigin origin, std::string& error);

#endif
