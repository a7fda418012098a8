#include "tools/schiffli/machine/needle_formats.h"

#include "tools/schiffli/failure_line.h"
#include "tools/schiffli/formats/file_kind.h"
#include "tools/schiffli/machine/needle_files.h"
#include "tools/schiffli/platform_files.h"

const std::vector<NeedleFormat>& NeedleFormats() {
    static const std::vector<NeedleFormat> all = {
        {"npf", "NPF needle-pattern file", "needle patterns", false, LoadNpf, SaveNpf, DumpNpf,
         CheckNpf},
        {"psr", "PSR design data file", "needle patterns and machine records", true, LoadPsr,
         SavePsr, DumpPsr, CheckPsr},
    };
    return all;
}

bool LoadNeedleFile(const std::filesystem::path& path, NeedleData& data, Failure& failure) {
    const NeedleFormat* format = FileKindOf(path).needles;
    failure = Failure::Of(FailureKind::Unreadable,
                          "not a needle-pattern or design data file (.npf, .psr)");
    if (format && format->load(path, data, failure))
        return true;
    failure.path = path;
    return false;
}

bool LoadNeedleFile(const std::filesystem::path& path, NeedleData& data, std::string& error) {
    Failure failure;
    if (LoadNeedleFile(path, data, failure))
        return true;
    error = FailureLine(failure);
    return false;
}
