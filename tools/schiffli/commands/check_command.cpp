#include "tools/schiffli/commands/commands.h"
#include "tools/schiffli/formats/design_format.h"
#include "tools/schiffli/inspect/check_file.h"
#include "tools/schiffli/whole_file.h"

#include <iostream>
#include <memory>

namespace {

struct CheckArgs {
    std::string file;
};

int runCheck(const CheckArgs& args) {
    std::string error;
    const DesignFormat* format = FindDesignFormat(args.file, error);
    if (!format)
        return ReportFailure(error);
    std::string bytes;
    if (!ReadWholeFile(args.file, bytes, error))
        return ReportFailure(DisplayPath(args.file) + ": " + error);
    const std::vector<Finding> found = CheckFile(*format, args.file, bytes);
    for (const Finding& f : found)
        std::cout << f.offset << "  " << f.message << '\n';
    const std::size_t findings = found.size();
    if (findings == 0)
        std::cout << DisplayPath(args.file) << ": no problems found\n";
    else
        std::cout << DisplayPath(args.file) << ": " << findings
                  << (findings == 1 ? " problem\n" : " problems\n");
    return findings ? kExitFailed : kExitOk;
}

} // namespace

void AddCheckCommand(CLI::App& app) {
    auto args = std::make_shared<CheckArgs>();
    CLI::App* sub = app.add_subcommand(
        "check", "Tell what is wrong with a file, one line per problem with its byte offset; "
                 "exit 0 when clean, 1 when anything was found");
    sub->add_option("FILE", args->file, "File to check (" + FormatList() + ")")->required();
    AddExamples(sub, {"schiffli check rose.t15", "schiffli check rose.pat && echo clean"});
    SetCommandAction(sub, [args] { return runCheck(*args); });
}
