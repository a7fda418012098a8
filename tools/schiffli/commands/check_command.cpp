#include "tools/schiffli/commands/commands.h"
#include "tools/schiffli/formats/design_format.h"
#include "tools/schiffli/formats/design_io.h"
#include "tools/schiffli/whole_file.h"

#include <algorithm>
#include <iostream>
#include <memory>

namespace {

struct CheckArgs {
    std::string file;
};

// Formats without a check of their own are checked by reading them.
void checkByLoading(const DesignFormat& format, const std::string& file,
                    const FindingSink& report) {
    Design design;
    std::string cause;
    if (!LoadDesignAs(format, file, DesignOptions(), design, cause))
        report({0, cause});
}

int runCheck(const CheckArgs& args) {
    std::string error;
    const DesignFormat* format = FindDesignFormat(args.file, error);
    if (!format)
        return ReportFailure(error);
    std::string bytes;
    if (!ReadWholeFile(args.file, bytes, error))
        return ReportFailure(DisplayPath(args.file) + ": " + error);
    std::vector<Finding> found;
    const FindingSink report = [&found](const Finding& f) { found.push_back(f); };
    if (format->check)
        format->check(bytes, report);
    else
        checkByLoading(*format, args.file, report);
    std::stable_sort(found.begin(), found.end(),
                     [](const Finding& a, const Finding& b) { return a.offset < b.offset; });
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
