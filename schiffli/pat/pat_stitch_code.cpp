#include "schiffli/core/saurer_file.h"
#include "schiffli/host/angle.h"
#include "schiffli/pat/pat_layout.h"

#include <cmath>

// The code depends on the angle at the stitch only through two limits, 80 and
// 25 degrees (taken with a pi of 3.141592654). Those limits are compared on
// the tangent, cross / dot, which needs no trigonometry; only where the ratio
// lies so close to a limit that the rounding of the angle could decide is the
// angle itself computed.

namespace {

constexpr double kPi = 3.141592654;
constexpr double kWideDegrees = 80;
constexpr double kNarrowDegrees = 25;
// tan(80 * kPi / 180) and tan(25 * kPi / 180).
constexpr double kTanWide = 5.671281825663871;
constexpr double kTanNarrow = 0.46630765822436016;
// Far wider than the rounding of the angle (a few units in 1e-16).
constexpr double kBand = 1e-9;

// A step longer than 20 and shorter than 100 units, compared squared: the
// squares are exact integers, and no integer square lies near 400 or 10000
// without being one of them.
constexpr double kMinSharpStep2 = 20.0 * 20.0;
constexpr double kMaxSharpStep2 = 100.0 * 100.0;

enum class Angle { Wide, Middle, Narrow, Unsure };

// |cross| / dot (dot > 0) against the tangent of a limit.
Angle Against(double absCross, double dot, double tangent, Angle above, Angle below) {
    const double edge = tangent * dot;
    if (absCross > edge * (1 + kBand))
        return above;
    if (absCross < edge * (1 - kBand))
        return below;
    return Angle::Unsure;
}

Angle FromTangent(double cross, double dot) {
    // atan2 gives +-0 or +-pi here, pi when dot is negative or a negative zero.
    if (cross == 0)
        return std::signbit(dot) ? Angle::Wide : Angle::Narrow;
    if (dot <= 0)
        return Angle::Wide; // 90 degrees or more
    const double absCross = std::fabs(cross);
    const Angle wide = Against(absCross, dot, kTanWide, Angle::Wide, Angle::Middle);
    if (wide != Angle::Middle)
        return wide;
    return Against(absCross, dot, kTanNarrow, Angle::Middle, Angle::Narrow);
}

Angle FromDegrees(const TevCoord<short>& prev, const TevCoord<short>& vertex,
                  const TevCoord<short>& next) {
    const double a = std::fabs(angleRad(prev, vertex, next)) * 180 / kPi;
    if (a > kWideDegrees)
        return Angle::Wide;
    // An angle that is not a number counts as at least 25 degrees.
    return a < kNarrowDegrees ? Angle::Narrow : Angle::Middle;
}

} // namespace

unsigned char CSaurerFile::GetStitchCode(CMemFile&, TevXArray<TevStitch>& stitches, int index) {
    if (index == 0 || index >= stitches.length() - 1)
        return kPatStitch;
    const TevCoord<short>& prev = stitches[index - 1].getPoint();
    const TevCoord<short>& vertex = stitches[index].getPoint();
    const TevCoord<short>& next = stitches[index + 1].getPoint();
    // The same arithmetic as angleRad, so that even the sign of a zero agrees.
    const double ax = double(prev.x) - vertex.x;
    const double ay = double(prev.y) - vertex.y;
    const double bx = double(next.x) - vertex.x;
    const double by = double(next.y) - vertex.y;
    Angle angle = FromTangent(ax * by - ay * bx, ax * bx + ay * by);
    if (angle == Angle::Unsure)
        angle = FromDegrees(prev, vertex, next);
    if (angle == Angle::Wide)
        return kPatCorner;
    if (angle == Angle::Middle)
        return kPatStitch;
    const double step2 = ax * ax + ay * ay;
    return step2 > kMinSharpStep2 && step2 < kMaxSharpStep2 ? kPatSharp : kPatStitch;
}
