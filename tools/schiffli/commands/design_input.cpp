#include "tools/schiffli/commands/design_input.h"

#include "tools/schiffli/commands/commands.h"
#include "tools/schiffli/commands/setting_option.h"
#include "tools/schiffli/formats/design_io.h"
#include "tools/schiffli/platform_files.h"

int ParseSettingsAndLoad(const std::string& file, const SettingArgs& settings, T15Use outputUse,
                         DesignOptions& options, Design& design,
                         const std::function<bool(std::string& error)>& beforeLoading) {
    const FileKind kind = FileKindOf(FilePath(file));
    if (const int failed = ApplySettings(settings, T15UseOf(kind, false) | outputUse, options))
        return failed;
    std::string error;
    if (beforeLoading && !beforeLoading(error))
        return ReportFailure(error);
    Failure failure;
    if (!LoadDesign(kind, FilePath(file), options, design, failure))
        return ReportFailure(failure);
    return kExitOk;
}
