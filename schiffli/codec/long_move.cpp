#include "schiffli/codec/long_move.h"

#include <algorithm>
#include <cstdlib>

namespace {

int NearestEnd(int d, int i, int n) {
    return RoundHalfAway(d * (static_cast<double>(i) / n));
}

int TowardZeroEnd(int d, int i, int n) {
    const long long v = static_cast<long long>(std::abs(d)) * i / n;
    return static_cast<int>(d < 0 ? -v : v);
}

// Whether every part but the last of n fits; the last is what is left.
bool NearestPartsFit(int dx, int dy, int n, const StepLimit& limit) {
    MovePoint done{0, 0};
    for (int i = 1; i < n; ++i) {
        const MovePoint end{NearestEnd(dx, i, n), NearestEnd(dy, i, n)};
        if (limit.TooLong(end.x - done.x, end.y - done.y))
            return false;
        done = end;
    }
    return true;
}

} // namespace

int RoundHalfAway(double d) {
    return static_cast<int>(d >= 0 ? d + 0.5 : d - 0.5);
}

int MoveParts(int dx, int dy, const StepLimit& limit) {
    if (!limit.TooLong(dx, dy))
        return 1;
    const int longest = std::max(std::abs(dx), std::abs(dy));
    if (limit.rounding == MoveRounding::TowardZero)
        return (longest + limit.longest - 1) / limit.longest;
    // With fewer parts the first one alone would exceed the limit by more
    // than its rounding, so those counts need not be tried.
    const int reach = limit.longest + 1;
    int n = std::max(2, (longest + reach - 1) / reach);
    while (!NearestPartsFit(dx, dy, n, limit))
        ++n;
    return n;
}

MovePoint MovePartEnd(int dx, int dy, int i, int n, MoveRounding rounding) {
    if (rounding == MoveRounding::Nearest)
        return {NearestEnd(dx, i, n), NearestEnd(dy, i, n)};
    return {TowardZeroEnd(dx, i, n), TowardZeroEnd(dy, i, n)};
}
