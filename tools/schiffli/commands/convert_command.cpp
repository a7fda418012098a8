#include "tools/schiffli/commands/commands.h"
#include "tools/schiffli/commands/design_input.h"
#include "tools/schiffli/commands/setting_option.h"
#include "tools/schiffli/formats/design_format.h"
#include "tools/schiffli/formats/design_io.h"
#include "tools/schiffli/machine/needle_commands.h"

#include <iostream>
#include <memory>

namespace {

struct ConvertArgs {
    std::string input;
    std::string output;
    SettingArgs settings;
};

int runConvert(const ConvertArgs& args) {
    DesignOptions options;
    if (IsNeedleConversion(args.input, args.output)) {
        if (const int failed = ApplySettings(args.settings, {}, options))
            return failed;
        return RunNeedleConvert(args.input, args.output);
    }
    Design design;
    const auto knownOutput = [&args](std::string& error) {
        return FindDesignFormat(args.output, error) != nullptr;
    };
    if (const int failed = ParseSettingsAndLoad(
            args.input, args.settings, T15UseOf(args.output, true), options, design, knownOutput))
        return failed;
    std::string error;
    if (!SaveDesign(args.output, options, design, error))
        return ReportFailure(error);
    std::cout << args.input << " -> " << args.output << ": " << design.length() << " stitches\n";
    return kExitOk;
}

} // namespace

void AddConvertCommand(CLI::App& app) {
    auto args = std::make_shared<ConvertArgs>();
    CLI::App* sub = app.add_subcommand(
        "convert", "Convert a design between formats, chosen by extension (" + FormatList() + ")");
    sub->add_option("IN", args->input, "Design to read")->required();
    sub->add_option("OUT", args->output, "File to write; replaced only when complete")->required();
    AddSettingOption(sub, args->settings);
    AddExamples(sub, {"schiffli convert rose.t15 rose.pat",
                      "schiffli convert rose.csv rose.t15 --setting MAX_STITCH=80"});
    SetCommandAction(sub, [args] { return runConvert(*args); });
}
