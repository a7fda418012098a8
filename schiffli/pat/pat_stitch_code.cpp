/*
 * Classes an ordinary stitch as corner, sharp or plain from its computed angle, which
 * PatStitchCode falls back on when its tangent comparison yields 0.
 */
#include "schiffli/pat/pat_stitch_code.h"

#include "schiffli/host/angle.h"
#include "schiffli/pat/pat_layout.h"

#include <cmath>

namespace {

// The header's tangent limits are taken with this same pi; changing one alone would make the two
// computations disagree near a limit.
constexpr double kPi = 3.141592654;
constexpr double kWideDegrees = 80;
constexpr double kNarrowDegrees = 25;

} // namespace

unsigned char PatStitchCodeByAngle(TevCoord<short> prev, TevCoord<short> vertex,
                                   TevCoord<short> next) {
    const double a = std::fabs(angleRad(prev, vertex, next)) * 180 / kPi;
    const double dx = double(vertex.x) - prev.x;
    const double dy = double(vertex.y) - prev.y;
    const double d2 = dx * dx + dy * dy;
    if (a > kWideDegrees)
        return kPatCorner;
    // An angle that is not a number counts as at least 25 degrees.
    if (!(a < kNarrowDegrees))
        return kPatStitch;
    // Both limits are strict: a step of (12, 16) squares to 400 and stays plain, (12, 17) gives
    // 433 and is sharp.
    return d2 > double(kPatMinSharpStep2) && d2 < double(kPatMaxSharpStep2) ? kPatSharp
                                                                            : kPatStitch;
}

unsigned char PatStitchCodeAt(const TevXArray<TevStitch>& stitches, int index) {
    // An end stitch lacks one of the two neighbours read below.
    if (index == 0 || index >= stitches.length() - 1)
        return kPatStitch;
    return PatStitchCode(stitches[index - 1].getPoint(), stitches[index].getPoint(),
                         stitches[index + 1].getPoint());
}
