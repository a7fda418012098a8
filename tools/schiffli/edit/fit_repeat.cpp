#include "tools/schiffli/edit/fit_repeat.h"

#include "tools/schiffli/model/needle_points.h"

#include <algorithm>
#include <cmath>

namespace {

// How far across the needle points reach from the pivot once through after,
// at scale 1: x = pivot's x + scale * u for each point's u.
struct Reach {
    double least = 0, most = 0;
};

Reach reachOf(const Design& design, PlanePoint pivot, const PlaneMap& after) {
    const PlanePoint centre = after(pivot);
    Reach r;
    bool any = false;
    NeedlePointWalk walk(design);
    for (NeedlePoint p; walk.NextPlace(p); any = true) {
        const double u = after({double(p.point.x), double(p.point.y)}).x - centre.x;
        r.least = any ? std::min(r.least, u) : u;
        r.most = any ? std::max(r.most, u) : u;
    }
    return r;
}

} // namespace

// Rounding is monotonic, so the widest points stay the extremes at every
// scale and the rounded width grows with the scale: the largest scale is
// found by halving the interval between one that fits and one that does not.
std::optional<double> FitScale(const Design& design, PlanePoint pivot, const PlaneMap& after,
                               double width) {
    const Reach r = reachOf(design, pivot, after);
    const double span = r.most - r.least;
    if (span <= 0)
        return std::nullopt;
    const double limit = std::floor(width + 1e-9);
    const double centre = after(pivot).x;
    const auto fits = [&](double scale) {
        return std::round(centre + scale * r.most) - std::round(centre + scale * r.least) <= limit;
    };
    double low = 0, high = (limit + 2) / span;
    for (int i = 0; i < 64; ++i) {
        const double mid = (low + high) / 2;
        (fits(mid) ? low : high) = mid;
    }
    return low;
}
