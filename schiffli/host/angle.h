#ifndef SCHIFFLI_HOST_ANGLE_H
#define SCHIFFLI_HOST_ANGLE_H

#include "schiffli/host/tev_coord.h"

#include <cmath>

// Signed angle at the vertex between the rays to the previous and the next
// point: about pi on a straight line, 0 on a reversal. Works on the exact
// differences, not on differences wrapped to 16 bits.
inline double angleRad(const TevCoord<short>& prev, const TevCoord<short>& vertex,
                       const TevCoord<short>& next) {
    const double ax = double(prev.x) - vertex.x;
    const double ay = double(prev.y) - vertex.y;
    const double bx = double(next.x) - vertex.x;
    const double by = double(next.y) - vertex.y;
    return std::atan2(ax * by - ay * bx, ax * bx + ay * by);
}

#endif
