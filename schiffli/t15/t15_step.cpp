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
    CutMove(dx, dy, T15MoveLimit(m_settings.maxStitch), [&steps](int sx, int sy, bool) {
        steps.add(TevCoord<short>(static_cast<short>(sx), static_cast<short>(sy)));
    });
}
