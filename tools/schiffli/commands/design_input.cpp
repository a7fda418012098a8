#include "tools/schiffli/commands/design_input.h"

#include "tools/schiffli/commands/commands.h"
#include "tools/schiffli/commands/setting_option.h"
#include "tools/schiffli/formats/design_io.h"

int ParseSettingsAndLoad(const std::string& file, const std::vector<std::string>& settings,
                         DesignOptions& options, Design& design,
                         const std::function<bool(std::string& error)>& beforeLoading) {
    std::string error;
    if (!ParseSettings(settings, options, error))
        return ReportUsageError(error);
    if ((beforeLoading && !beforeLoading(error)) || !LoadDesign(file, options, design, error))
        return ReportFailure(error);
    return kExitOk;
}
