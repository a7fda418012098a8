#ifndef SCHIFFLI_PAT_PAT_STITCH_CODE_H
#define SCHIFFLI_PAT_PAT_STITCH_CODE_H

#include "schiffli/host/tev_coord.h"
#include "schiffli/host/tev_stitch.h"
#include "schiffli/host/tev_xarray.h"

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
// the exact square.
constexpr std::int64_t kPatMinSharpStep2 = 20 * 20;
constexpr std::int64_t kPatMaxSharpStep2 = 100 * 100;

// The documented computation: the angle in degrees from angleRad.
unsigned char PatStitchCodeByAngle(TevCoord<short> prev, TevCoord<short> vertex,
                                   TevCoord<short> next);

// Two stitches at a time, one in each lane: the edges at their vertices and
// the codes they give.
typedef double PatEdges __attribute__((vector_size(16)));
typedef long long PatCodes __attribute__((vector_size(16)));

inline PatEdges PatMin(PatEdges a, PatEdges b) { return a < b ? a : b; }

// The codes from what the edges at the vertex give: the magnitude of their
// cross product, their dot product and the square of the edge to the
// previous stitch, each an exact whole number (below 2^34), or 0 where only
// the angle itself can decide. A difference has the sign of the comparison
// it stands for, so that two conditions together are one comparison of the
// smaller difference: the masks of comparisons (-1 where true) are only
// added, which keeps them on vectors.
inline PatCodes PatStitchCodesOf(PatEdges absCross, PatEdges dot, PatEdges step2) {
    // With dot <= 0 the edges are not positive, so any turn counts as wide;
    // a zero cross and a zero dot together fall to the angle, where the
    // sign of each zero decides.
    const PatCodes noSign = {INT64_MAX, INT64_MAX};
    const PatCodes wide = absCross > kPatAboveWide * dot;
    const PatEdges belowWide = kPatBelowWide * dot - absCross;
    const PatEdges narrow = kPatBelowNarrow * dot - absCross;
    const PatEdges aboveNarrow = absCross - kPatAboveNarrow * dot;
    // The step is sharp within 20 and 100 units, compared on its square.
    constexpr double kMiddle = (kPatMinSharpStep2 + kPatMaxSharpStep2) / 2;
    constexpr double kHalf = (kPatMaxSharpStep2 - kPatMinSharpStep2) / 2;
    const PatEdges sharp = kHalf - (PatEdges)((PatCodes)(step2 - kMiddle) & noSign);
    // Wide, narrow and the band between the limits exclude each other.
    const PatCodes decided = wide + (narrow > 0) + (PatMin(belowWide, aboveNarrow) > 0);
    // 5 for a wide angle, 4 for a narrow one after a sharp step, else 1.
    const PatCodes four = wide + (PatMin(narrow, sharp) > 0);
    return (1 - four - four - four - wide) & decided;
}

// The same from the edges at the vertex, a = prev - vertex and
// b = next - vertex, each component a whole number of at most 17 bits: in
// doubles their products and sums stay exact.
inline PatCodes PatStitchCodesOfEdges(PatEdges ax, PatEdges ay, PatEdges bx, PatEdges by) {
    const PatCodes noSign = {INT64_MAX, INT64_MAX};
    return PatStitchCodesOf((PatEdges)((PatCodes)(ax * by - ay * bx) & noSign), ax * bx + ay * by,
                            ax * ax + ay * ay);
}

// The same from the moves into the vertex and out of it as PAT vectors
// carry them (x, and y reversed): the edges are the move in backwards and
// the move out, and the reversal of y turns the cross product over, which
// its magnitude does not see.
inline PatCodes PatStitchCodesOfMoves(PatEdges inX, PatEdges inY, PatEdges outX, PatEdges outY) {
    const PatCodes noSign = {INT64_MAX, INT64_MAX};
    return PatStitchCodesOf((PatEdges)((PatCodes)(inX * outY - inY * outX) & noSign),
                            -(inX * outX) - inY * outY, inX * inX + inY * inY);
}

// Four stitches at a time, where every component of their moves lies within
// kPatShortMove: then cross, dot and squares stay below 2^24 and are exact
// in floats. A float rounds a product by a few units in 1e-8, so its limits
// are widened to a band of 1e-6 on either side, beyond the doubles' limits:
// what the floats decide, the doubles decide the same way.
typedef float PatFloats __attribute__((vector_size(16)));
typedef std::int32_t PatInts __attribute__((vector_size(16)));
typedef std::uint32_t PatUnsigned __attribute__((vector_size(16)));

constexpr std::int32_t kPatShortMove = 2048;
constexpr double kPatFloatBand = 1e-6;

inline PatInts PatStitchCodesOfShortMoves(PatFloats inX, PatFloats inY, PatFloats outX,
                                          PatFloats outY) {
    constexpr float kAboveWide = float(kPatTanWide * (1 + kPatFloatBand));
    constexpr float kBelowWide = float(kPatTanWide * (1 - kPatFloatBand));
    constexpr float kAboveNarrow = float(kPatTanNarrow * (1 + kPatFloatBand));
    constexpr float kBelowNarrow = float(kPatTanNarrow * (1 - kPatFloatBand));
    const PatInts noSign = {INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX};
    const PatFloats absCross = (PatFloats)((PatInts)(inX * outY - inY * outX) & noSign);
    // The dot product of the edges is that of the moves turned negative,
    // which the limits take over.
    const PatFloats moves = inX * outX + inY * outY;
    const PatFloats step2 = inX * inX + inY * inY;
    const PatInts wide = absCross > -kAboveWide * moves;
    const PatInts narrow = -kBelowNarrow * moves > absCross;
    const PatInts between = (-kBelowWide * moves > absCross) & (absCross > -kAboveNarrow * moves);
    const PatInts sharp = (step2 > float(kPatMinSharpStep2)) & (step2 < float(kPatMaxSharpStep2));
    // 5 for a wide angle, 4 for a narrow one after a sharp step, else 1.
    return (1 + (narrow & sharp & 3) + (wide & 4)) & (wide | narrow | between);
}

inline unsigned char PatStitchCode(TevCoord<short> prev, TevCoord<short> vertex,
                                   TevCoord<short> next) {
    const auto lanes = [](int v) { return PatEdges{double(v), double(v)}; };
    const auto code = static_cast<unsigned char>(PatStitchCodesOfEdges(
        lanes(prev.x - vertex.x), lanes(prev.y - vertex.y), lanes(next.x - vertex.x),
        lanes(next.y - vertex.y))[0]);
    return code ? code : PatStitchCodeByAngle(prev, vertex, next);
}

// The code of the ordinary stitch at index in the list: that of its angle,
// but the first and the last stitch take the plain code.
unsigned char PatStitchCodeAt(const TevXArray<TevStitch>& stitches, int index);

#endif
