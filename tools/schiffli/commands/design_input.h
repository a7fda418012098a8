#ifndef SCHIFFLI_TOOLS_DESIGN_INPUT_H
#define SCHIFFLI_TOOLS_DESIGN_INPUT_H

#include "tools/schiffli/formats/design.h"
#include "tools/schiffli/formats/design_options.h"

#include <functional>
#include <string>
#include <vector>

// What the commands that read one design do first: the --setting texts
// parsed (a usage error when one is wrong), then beforeLoading, when given,
// for what the command checks of its own output, then the design loaded.
// Returns kExitOk, or the exit code of the failure, which it has reported.
int ParseSettingsAndLoad(const std::string& file, const std::vector<std::string>& settings,
                         DesignOptions& options, Design& design,
                         const std::function<bool(std::string& error)>& beforeLoading = {});

#endif
