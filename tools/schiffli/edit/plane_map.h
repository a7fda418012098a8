#ifndef SCHIFFLI_TOOLS_EDIT_PLANE_MAP_H
#define SCHIFFLI_TOOLS_EDIT_PLANE_MAP_H

#include "tools/schiffli/formats/design.h"

#include <string>

// A point of the design's plane between two edits, before it is rounded back
// to design units.
struct PlanePoint {
    double x = 0, y = 0;
};

enum class MirrorAxis { X, Y };

// An affine map of the plane: x' = xx x + xy y + dx, y' = yx x + yy y + dy.
// Edits are composed as maps and rounded once, so that scaling, mirroring
// and turning one design lose no more than the last rounding.
struct PlaneMap {
    double xx = 1, xy = 0, yx = 0, yy = 1, dx = 0, dy = 0;

    // By sx across and sy down, about a point that stays where it is.
    static PlaneMap Scaling(double sx, double sy, PlanePoint about);
    // X reverses x (left and right change places), Y reverses y.
    static PlaneMap Mirroring(MirrorAxis axis, PlanePoint about);
    // Clockwise as the design is seen (y runs down), in degrees.
    static PlaneMap Rotation(double degrees, PlanePoint about);

    // This map first, then next.
    PlaneMap Then(const PlaneMap& next) const;
    PlanePoint operator()(PlanePoint p) const;
};

// Every stitch's point through the map, rounded to the nearest unit (halves
// away from zero); types, colours and machine records stay as they are. A
// point that falls outside the 16-bit coordinates fails the whole design,
// which is then left as it was; error names the stitch and the coordinate.
bool MapDesign(Design& design, const PlaneMap& map, std::string& error);

// The failure of a point that falls outside: "the edit puts stitch 12 at x
// 40000, beyond the coordinates of a design (-32768 to 32767)".
std::string OutsideCoordinates(int stitch, const char* axis, double value);

// A rounded coordinate, when it is one a design holds.
bool ToDesignUnit(double value, short& unit);

#endif
