#ifndef SCHIFFLI_PAT_PAT_STITCH_CODE_H
#define SCHIFFLI_PAT_PAT_STITCH_CODE_H

#include "schiffli/host/tev_coord.h"

#include <cmath>
#include <cstdint>

// The code of an ordinary stitch depends on its angle only through two
// limits, 80 and 25 degrees (taken with a pi of 3.141592654). They are
// compared on the tangent, cross / dot, which needs no trigonometry; only
// where the ratio lies so close to a limit that the rounding of the angle
// could decide is the angle itself computed, in PatStitchCodeByAngle.
//
// Cross and dot are exact integers (well below 2^53), so the comparisons
// are exact; they are combined without branches, because in satin work the
// code changes from stitch to stitch and a branch on it is a guess.

// tan(80 * pi / 180) and tan(25 * pi / 180), with the pi above, each
// widened to a band far wider than the rounding of the angle (a few units
// in 1e-16) on either side.
constexpr double kPatTanWide = 5.671281825663871;
constexpr double kPatTanNarrow = 0.46630765822436016;
constexpr double kPatAngleBand = 1e-9;
constexpr double kPatAboveWide = kPatTanWide * (1 + kPatAngleBand);
constexpr double kPatBelowWide = kPatTanWide * (1 - kPatAngleBand);
constexpr double kPatAboveNarrow = kPatTanNarrow * (1 + kPatAngleBand);
constexpr double kPatBelowNarrow = kPatTanNarrow * (1 - kPatAngleBand);

// A sharp step is longer than 20 and shorter than 100 units, compared on
// the exact integer square.
constexpr std::int64_t kPatMinSharpStep2 = 20 * 20;
constexpr std::int64_t kPatMaxSharpStep2 = 100 * 100;

// The documented computation: the angle in degrees from angleRad.
unsigned char PatStitchCodeByAngle(TevCoord<short> prev, TevCoord<short> vertex,
                                   TevCoord<short> next);

inline unsigned char PatStitchCode(TevCoord<short> prev, TevCoord<short> vertex,
                                   TevCoord<short> next) {
    const std::int64_t ax = prev.x - vertex.x;
    const std::int64_t ay = prev.y - vertex.y;
    const std::int64_t bx = next.x - vertex.x;
    const std::int64_t by = next.y - vertex.y;
    const double absCross = std::fabs(double(ax * by - ay * bx));
    const double dot = double(ax * bx + ay * by);
    // With dot <= 0 the edges are not positive, so any turn counts as wide;
    // a zero cross and a zero dot together fall to the angle, where the
    // sign of each zero decides.
    const bool wide = absCross > kPatAboveWide * dot;
    const bool belowWide = absCross < kPatBelowWide * dot;
    const bool narrow = absCross < kPatBelowNarrow * dot;
    const bool aboveNarrow = absCross > kPatAboveNarrow * dot;
    if (!(wide | (belowWide & (narrow | aboveNarrow))))
        return PatStitchCodeByAngle(prev, vertex, next);
    const std::int64_t step2 = ax * ax + ay * ay;
    const bool sharp = (step2 > kPatMinSharpStep2) & (step2 < kPatMaxSharpStep2);
    // 5 for a wide angle, 4 for a narrow one after a sharp step, else 1.
    return static_cast<unsigned char>(1 + 4 * wide + 3 * (!wide & narrow & sharp));
}

#endif
