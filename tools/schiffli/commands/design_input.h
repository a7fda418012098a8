#ifndef SCHIFFLI_TOOLS_DESIGN_INPUT_H
#define SCHIFFLI_TOOLS_DESIGN_INPUT_H

#include "tools/schiffli/commands/setting_option.h"
#include "tools/schiffli/formats/design.h"
#include "tools/schiffli/formats/design_options.h"

#include <functional>
#include <string>
#include <vector>

// What the commands that read one design do first: the settings of the
// command line applied (ApplySettings, for reading the file and for what
// the command does with T15 on its output, outputUse), then beforeLoading,
// when given, for what the command checks of its own output, then the
// design loaded. Returns kExitOk, or the exit code of the failure, which it
// has reported.
int ParseSettingsAndLoad(const std::string& file, const SettingArgs& settings, T15Use outputUse,
                         DesignOptions& options, Design& design,
                         const std::function<bool(std::string& error)>& beforeLoading = {});

#endif
