#ifndef SCHIFFLI_T15_T15_STEP_LIMIT_H
#define SCHIFFLI_T15_T15_STEP_LIMIT_H

#include "schiffli/codec/long_move.h"

// The longest step the machine takes, on each axis separately: the maximum
// stitch setting held between 30 and 120 units.
constexpr int kT15ShortestLimit = 30;
constexpr int kT15LongestStep = 120;

constexpr int T15StepLimit(short maxStitch) {
    return maxStitch > kT15LongestStep ? kT15LongestStep
           : maxStitch < kT15ShortestLimit ? kT15ShortestLimit
                                           : maxStitch;
}

// How a T15 file cuts a longer move: the machine's own parts, each end
// rounded on its own.
constexpr StepLimit T15MoveLimit(short maxStitch) {
    return {T15StepLimit(maxStitch), MoveRounding::Nearest};
}

#endif
