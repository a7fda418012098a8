#ifndef SCHIFFLI_TOOLS_NEEDLE_DATA_H
#define SCHIFFLI_TOOLS_NEEDLE_DATA_H

#include "schiffli/schiffli.h"

#include <vector>

// What a needle-pattern file (patterns only) or a design data file
// (patterns and records) holds, as the library reads and writes it.
struct NeedleData {
    TevSaurerNPArray patterns;
    std::vector<TevSaurerFileRec> records;
};

#endif
