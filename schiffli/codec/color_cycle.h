#ifndef SCHIFFLI_CODEC_COLOR_CYCLE_H
#define SCHIFFLI_CODEC_COLOR_CYCLE_H

// Colour numbers: each colour change raises the number by one, and this many
// wraps it back to 0. Every format numbers its colours so.
constexpr int kColorCycle = 20;

#endif
