#include "tools/schiffli/edit/move_to.h"

#include <cmath>

bool MoveDesignTo(Design& design, DesignOrigin origin, PlanePoint target, std::string& error) {
    if (design.length() == 0)
        return true;
    const PlanePoint from = OriginOf(design, origin);
    // A whole shift, so that the design keeps its shape to the unit.
    PlaneMap shift;
    shift.dx = std::round(target.x - from.x);
    shift.dy = std::round(target.y - from.y);
    return MapDesign(design, shift, error);
}
