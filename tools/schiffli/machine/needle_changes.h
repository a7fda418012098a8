#ifndef SCHIFFLI_TOOLS_NEEDLE_CHANGES_H
#define SCHIFFLI_TOOLS_NEEDLE_CHANGES_H

#include "tools/schiffli/machine/needle_data.h"

#include <string>
#include <vector>

// What a needle file changed of what was written to it, one line per kind
// of change, naming the first pattern it happened to.
std::vector<std::string> DescribeNeedleChanges(const NeedleData& written, const NeedleData& back,
                                               bool keepsRecords);

#endif
