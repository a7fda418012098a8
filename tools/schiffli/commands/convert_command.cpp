#include "tools/schiffli/commands/commands.h"
#include "tools/schiffli/commands/conversion_report.h"
#include "tools/schiffli/commands/long_stitch_option.h"
#include "tools/schiffli/commands/needle_commands.h"
#include "tools/schiffli/commands/setting_option.h"
#include "tools/schiffli/convert/conversion.h"
#include "tools/schiffli/formats/design_io.h"
#include "tools/schiffli/formats/file_kind.h"
#include "tools/schiffli/platform_files.h"

#include <CLI/CLI.hpp>
#include <memory>

namespace {

struct ConvertArgs {
    std::string input;
    std::string output;
    SettingArgs settings;
    bool strict = false;
    bool splitLongStitches = false;
};

// Each file's kind is worked out here, once, for all that follows.
int runConvert(const ConvertArgs& args) {
    DesignOptions options;
    options.splitLongStitches = args.splitLongStitches;
    const FileKind inputKind = FileKindOf(FilePath(args.input));
    const FileKind outputKind = FileKindOf(FilePath(args.output));
    if (inputKind.needles || outputKind.needles) {
        if (const int failed = CheckLongStitchOutput(args.splitLongStitches, "needle-pattern"))
            return failed;
        if (const int failed = ApplySettings(args.settings, {}, options))
            return failed;
        return RunNeedleConvert(args.input, inputKind, args.output, outputKind);
    }
    const T15Use use = T15UseOf(inputKind, false) | T15UseOf(outputKind, true);
    if (const int failed = ApplySettings(args.settings, use, options))
        return failed;
    Failure failure;
    const DesignFormat* output = DesignFormatOf(FilePath(args.output), outputKind, failure);
    if (!output)
        return ReportFailure(failure);
    if (const int failed = CheckLongStitchOutput(args.splitLongStitches, *output))
        return failed;
    Conversion done;
    const bool converted = ConvertFile(FilePath(args.input), inputKind, FilePath(args.output),
                                       outputKind, options, args.strict, done, failure);
    return ReportConversion(args.input, args.output, converted, done, failure);
}

} // namespace

void AddConvertCommand(CLI::App& app) {
    auto args = std::make_shared<ConvertArgs>();
    CLI::App* sub = app.add_subcommand(
        "convert", "Convert a design between formats, chosen by extension (" + FormatList() + ")");
    sub->add_option("IN", args->input, "Design to read")->required();
    sub->add_option("OUT", args->output, "File to write; replaced only when complete")->required();
    sub->add_flag("--strict", args->strict,
                  "Fail, and write nothing, when the input is damaged or the output's format "
                  "changes the design");
    AddSettingOption(sub, args->settings);
    AddLongStitchOption(sub, args->splitLongStitches);
    AddExamples(sub, {"schiffli convert rose.t15 rose.pat",
                      "schiffli convert rose.csv rose.t15 --setting MAX_STITCH=80"});
    SetCommandAction(sub, [args] { return runConvert(*args); });
}
