#include "tools/schiffli/edit/plane_map.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// The map that moves about to the origin, applies the linear part, and moves
// the origin back.
PlaneMap around(double xx, double xy, double yx, double yy, PlanePoint about) {
    PlaneMap m{xx, xy, yx, yy, 0, 0};
    m.dx = about.x - (xx * about.x + xy * about.y);
    m.dy = about.y - (yx * about.x + yy * about.y);
    return m;
}

// Quarter turns exactly, so that a point on a half unit rounds the same way
// whichever way round it was turned.
void sineCosine(double degrees, double& sine, double& cosine) {
    const double turn = std::fmod(degrees, 360.0);
    const double quarters = turn / 90.0;
    if (quarters == std::floor(quarters)) {
        static const double kSine[] = {0, 1, 0, -1};
        const int q = (int(quarters) % 4 + 4) % 4;
        sine = kSine[q];
        cosine = kSine[(q + 1) % 4];
        return;
    }
    const double radians = turn * std::acos(-1.0) / 180.0;
    sine = std::sin(radians);
    cosine = std::cos(radians);
}

} // namespace

PlaneMap PlaneMap::Scaling(double sx, double sy, PlanePoint about) {
    return around(sx, 0, 0, sy, about);
}

PlaneMap PlaneMap::Mirroring(MirrorAxis axis, PlanePoint about) {
    return axis == MirrorAxis::X ? around(-1, 0, 0, 1, about) : around(1, 0, 0, -1, about);
}

// With y down, the usual turn of the plane is clockwise on the screen.
PlaneMap PlaneMap::Rotation(double degrees, PlanePoint about) {
    double s = 0, c = 1;
    sineCosine(degrees, s, c);
    return around(c, -s, s, c, about);
}

PlaneMap PlaneMap::Then(const PlaneMap& n) const {
    return {n.xx * xx + n.xy * yx, n.xx * xy + n.xy * yy,        n.yx * xx + n.yy * yx,
            n.yx * xy + n.yy * yy, n.xx * dx + n.xy * dy + n.dx, n.yx * dx + n.yy * dy + n.dy};
}

PlanePoint PlaneMap::operator()(PlanePoint p) const {
    return {xx * p.x + xy * p.y + dx, yx * p.x + yy * p.y + dy};
}

bool ToDesignUnit(double value, short& unit) {
    const double rounded = std::round(value);
    if (!(rounded >= std::numeric_limits<short>::min() &&
          rounded <= std::numeric_limits<short>::max()))
        return false;
    unit = short(rounded);
    return true;
}

std::string OutsideCoordinates(int stitch, const char* axis, double value) {
    char text[48];
    std::snprintf(text, sizeof text, "%.0f", std::round(value));
    return "the edit puts stitch " + std::to_string(stitch) + " at " + axis + " " + text +
           ", beyond the coordinates of a design (-32768 to 32767)";
}

// Checked whole first, so that a failure changes nothing.
bool MapDesign(Design& design, const PlaneMap& map, std::string& error) {
    const int n = design.length();
    for (int i = 0; i < n; ++i) {
        const TevCoord<short>& p = design[i].getPoint();
        const PlanePoint q = map({double(p.x), double(p.y)});
        short unit = 0;
        if (!ToDesignUnit(q.x, unit) || !ToDesignUnit(q.y, unit)) {
            const bool x = !ToDesignUnit(q.x, unit);
            error = OutsideCoordinates(i, x ? "x" : "y", x ? q.x : q.y);
            return false;
        }
    }
    for (int i = 0; i < n; ++i) {
        const TevCoord<short>& p = design[i].getPoint();
        const PlanePoint q = map({double(p.x), double(p.y)});
        TevCoord<short> r;
        ToDesignUnit(q.x, r.x);
        ToDesignUnit(q.y, r.y);
        design[i].setPoint(r);
    }
    return true;
}
