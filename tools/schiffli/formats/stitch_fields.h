#ifndef SCHIFFLI_TOOLS_STITCH_FIELDS_H
#define SCHIFFLI_TOOLS_STITCH_FIELDS_H

#include "schiffli/schiffli.h"

#include <array>

// The seven numbers of a stitch in the stitch lists, in column order: the
// CSV header and the JSON keys are these names.
struct StitchField {
    const char* name;
    int min;
    int max;
    int (*get)(const TevStitch& stitch);
    void (*set)(TevStitch& stitch, int value);
};

constexpr int kStitchFieldCount = 7;

const std::array<StitchField, kStitchFieldCount>& StitchFields();

#endif
