/*
 * Cuts a move with CutMove under the limit T15MoveLimit gives, gathering the steps in the caller's
 * list as they come.
 */
#include "schiffli/t15/t15_step.h"

#include "schiffli/codec/long_move.h"
#include "schiffli/t15/t15_step_limit.h"

// The list is replaced.
void setT15Step(TevXArray<TevCoord<short>>& steps, int dx, int dy, short maxStitch) {
    steps.clear();
    CutMove(dx, dy, T15MoveLimit(maxStitch), [&steps](int sx, int sy, bool) {
        steps.add(TevCoord<short>(static_cast<short>(sx), static_cast<short>(sy)));
    });
}
