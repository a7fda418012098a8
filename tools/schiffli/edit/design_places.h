#ifndef SCHIFFLI_TOOLS_EDIT_DESIGN_PLACES_H
#define SCHIFFLI_TOOLS_EDIT_DESIGN_PLACES_H

#include "tools/schiffli/edit/plane_map.h"
#include "tools/schiffli/formats/design.h"

#include <optional>
#include <string>

// The point of a design that a move places.
enum class DesignOrigin {
    First,  // its first needle point
    Centre, // the centre of the box around its needle points
    Corner, // that box's top left corner: the smallest x and y
};

// "first", "centre" (or "center"), "corner".
std::optional<DesignOrigin> ParseOrigin(const std::string& text);

// "X,Y" in design units, each a finite number; nothing when the text is
// not that.
std::optional<PlanePoint> ParsePlanePoint(const std::string& text);

// The box around the needle points, where the design's figures are taken;
// around every stitch when it has no needle point (jumps alone).
struct DesignBox {
    int minX = 0, minY = 0, maxX = 0, maxY = 0;
    PlanePoint Centre() const { return {(minX + maxX) / 2.0, (minY + maxY) / 2.0}; }
};
DesignBox BoxOf(const Design& design);

// Where the origin of a design lies. The design must hold a stitch.
PlanePoint OriginOf(const Design& design, DesignOrigin origin);

#endif
