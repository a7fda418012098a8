#include "tools/schiffli/commands/commands.h"
#include "tools/schiffli/commands/design_input.h"
#include "tools/schiffli/commands/needle_commands.h"
#include "tools/schiffli/commands/setting_option.h"
#include "tools/schiffli/formats/design_format.h"
#include "tools/schiffli/formats/file_kind.h"
#include "tools/schiffli/formats/stitch_fields.h"
#include "tools/schiffli/machine/needle_formats.h"
#include "tools/schiffli/platform_files.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>

namespace {

struct DumpArgs {
    std::string file;
    SettingArgs settings;
};

// Formats without a record dump of their own show the design they hold.
int dumpDesign(const DumpArgs& args) {
    DesignOptions options;
    Design design;
    if (const int failed = ParseSettingsAndLoad(args.file, args.settings, {}, options, design))
        return failed;
    std::cout << "stitch";
    for (const StitchField& field : kStitchFields)
        std::cout << "  " << field.name;
    std::cout << '\n';
    for (int i = 0; i < design.length(); ++i) {
        std::cout << i;
        for (int value : ValuesOf(design[i]))
            std::cout << "  " << value;
        std::cout << '\n';
    }
    return kExitOk;
}

int runDump(const DumpArgs& args) {
    const FileKind kind = FileKindOf(FilePath(args.file));
    if (kind.needles)
        return RunNeedleDump(args.file);
    Failure failure;
    const DesignFormat* format = DesignFormatOf(FilePath(args.file), kind, failure);
    if (!format)
        return ReportFailure(failure);
    if (!format->dump)
        return dumpDesign(args);
    const auto dump = [format](std::istream& in, std::string& damage) {
        const bool whole = format->dump(in, std::cout, damage);
        std::cout.flush();
        return whole;
    };
    std::string error;
    if (!ReadFileStream(FilePath(args.file), dump, error))
        return ReportFailure(DisplayPath(FilePath(args.file)) + ": " + error);
    return kExitOk;
}

} // namespace

void AddDumpCommand(CLI::App& app) {
    auto args = std::make_shared<DumpArgs>();
    CLI::App* sub = app.add_subcommand(
        "dump", "List a machine file record by record: offset, bytes, meaning, machine states");
    sub->add_option("FILE", args->file, "File to list (" + FormatList() + ", npf, psr)")
        ->required();
    AddSettingOption(sub, args->settings);
    AddExamples(sub, {"schiffli dump rose.t15 | less", "schiffli dump rose.pat"});
    SetCommandAction(sub, [args] { return runDump(*args); });
}
