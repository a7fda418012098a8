#ifndef SCHIFFLI_FUZZ_NEEDLE_PATTERNS_H
#define SCHIFFLI_FUZZ_NEEDLE_PATTERNS_H

#include "schiffli/needles/needles_pattern_array.h"

// Sample pattern arrays for the seeds, and a full comparison of two arrays
// (the patterns' own comparison leaves out the rapport and the count).
TevSaurerNPArray SamplePatterns(int count, unsigned int needles);
bool SamePatterns(const TevSaurerNPArray& a, const TevSaurerNPArray& b);

#endif
