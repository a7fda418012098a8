#include "tools/schiffli/edit/design_places.h"

#include "tools/schiffli/model/needle_points.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace {

void extend(DesignBox& box, bool first, const TevCoord<short>& p) {
    box.minX = first ? p.x : std::min<int>(box.minX, p.x);
    box.minY = first ? p.y : std::min<int>(box.minY, p.y);
    box.maxX = first ? p.x : std::max<int>(box.maxX, p.x);
    box.maxY = first ? p.y : std::max<int>(box.maxY, p.y);
}

} // namespace

namespace {

bool number(const std::string& text, double& value) {
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0])))
        return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return *end == '\0' && std::isfinite(value);
}

} // namespace

std::optional<PlanePoint> ParsePlanePoint(const std::string& text) {
    const std::size_t comma = text.find(',');
    PlanePoint p;
    if (comma == std::string::npos || !number(text.substr(0, comma), p.x) ||
        !number(text.substr(comma + 1), p.y))
        return std::nullopt;
    return p;
}

std::optional<DesignOrigin> ParseOrigin(const std::string& text) {
    if (text == "first")
        return DesignOrigin::First;
    if (text == "centre" || text == "center")
        return DesignOrigin::Centre;
    if (text == "corner")
        return DesignOrigin::Corner;
    return std::nullopt;
}

DesignBox BoxOf(const Design& design) {
    DesignBox box;
    bool any = false;
    NeedlePointWalk walk(design);
    for (NeedlePoint p; walk.NextPlace(p); any = true)
        extend(box, !any, p.point);
    for (int i = 0; !any && i < design.length(); ++i)
        extend(box, i == 0, design[i].getPoint());
    return box;
}

PlanePoint OriginOf(const Design& design, DesignOrigin origin) {
    if (origin == DesignOrigin::First) {
        NeedlePointWalk walk(design);
        NeedlePoint p;
        const TevCoord<short> first = walk.NextPlace(p) ? p.point : design[0].getPoint();
        return {double(first.x), double(first.y)};
    }
    const DesignBox box = BoxOf(design);
    return origin == DesignOrigin::Centre ? box.Centre()
                                          : PlanePoint{double(box.minX), double(box.minY)};
}
