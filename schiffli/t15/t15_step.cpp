#include "schiffli/core/saurer_file.h"

#include "schiffli/codec/long_move.h"
#include "schiffli/t15/t15_step_limit.h"

int CSaurerFile::dts(double d) {
    return RoundHalfAway(d);
}

TevCoord<int> CSaurerFile::GetVectorDivPoint(TevCoord<int> v, double t) {
    return TevCoord<int>(RoundHalfAway(v.x * t), RoundHalfAway(v.y * t));
}

// The list is replaced.
void CSaurerFile::SetT15Step(TevXArray<TevCoord<short>>& steps, int dx, int dy) {
    steps.clear();
<<<<<<< HEAD
    const double limit = T15StepLimit(m_settings.maxStitch);
    if (within(dx, limit) && within(dy, limit)) {
        steps.add(TevCoord<short>(static_cast<short>(dx), static_cast<short>(dy)));
        return;
    }
    const TevCoord<int> v(dx, dy);
    TevCoord<int> prev;
    auto cut = [&](int n) {
        steps.clear();
        prev = TevCoord<int>(0, 0);
        for (int i = 1; i < n; ++i) {
            const TevCoord<int> p = GetVectorDivPoint(v, static_cast<double>(i) / n);
            const int sx = p.x - prev.x, sy = p.y - prev.y;
            if (!within(sx, limit) || !within(sy, limit))
                return false;
            steps.add(TevCoord<short>(static_cast<short>(sx), static_cast<short>(sy)));
            prev = p;
        }
        return true;
    };
    // With fewer steps the first one alone would exceed the limit by more
    // than its rounding, so those counts need not be tried.
    const int reach = static_cast<int>(limit) + 1;
    const int longest = std::max(std::abs(dx), std::abs(dy));
    int n = std::max(2, (longest + reach - 1) / reach);
    while (!cut(n))
        ++n;
    steps.add(TevCoord<short>(static_cast<short>(dx - prev.x), static_cast<short>(dy - prev.y)));
=======
    CutMove(dx, dy, T15MoveLimit(m_settings.maxStitch), [&steps](int sx, int sy, bool) {
        steps.add(TevCoord<short>(static_cast<short>(sx), static_cast<short>(sy)));
    });
>>>>>>> longmove
}
