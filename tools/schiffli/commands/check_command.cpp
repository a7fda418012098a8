#include "tools/schiffli/commands/commands.h"
#include "tools/schiffli/formats/design_format.h"
#include "tools/schiffli/examine/check_file.h"
#include "tools/schiffli/examine/finding_report.h"
#include "tools/schiffli/machine/fit_check.h"
#include "tools/schiffli/machine/needle_formats.h"
#include "tools/schiffli/platform_files.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>

namespace {

// Enough to show what is wrong; a damaged file can hold a finding per record.
constexpr std::uint64_t kListedFindings = 100;

struct CheckArgs {
    std::string file;
    bool all = false;
    bool notesFail = false;
    MachineArgs machine;
};

int runCheck(const CheckArgs& args) {
    std::string error;
    const NeedleFormat* needles = FindNeedleFormat(FilePath(args.file));
    const DesignFormat* format = needles ? nullptr : FindDesignFormat(FilePath(args.file), error);
    if (!needles && !format)
        return ReportFailure(error);
    MachineFit fit;
    if (args.machine.Given() && needles)
        return ReportUsageError("--machine, --needles and --repeat check how a design fits, and " +
                                DisplayPath(FilePath(args.file)) + " holds no design");
    if (args.machine.Given())
        if (const int failed = PrepareFit(args.machine, fit))
            return failed;
    std::string bytes;
    if (needles && !ReadWholeFile(FilePath(args.file), bytes, error))
        return ReportFailure(DisplayPath(FilePath(args.file)) + ": " + error);
    FindingReport report(std::cout, args.all ? FindingReport::kUnlimited : kListedFindings);
    if (needles)
        needles->check(bytes, report.Sink());
    else if (!CheckFile(*format, FilePath(args.file), report.Sink(), error))
        return ReportFailure(DisplayPath(FilePath(args.file)) + ": " + error);
    if (format && args.machine.Given())
        ReportFit(args.file, fit, report.Sink());
    report.Finish(DisplayPath(FilePath(args.file)));
    const bool failed = report.Problems() > 0 || (args.notesFail && report.Notes() > 0);
    return failed ? kExitFailed : kExitOk;
}

} // namespace

void AddCheckCommand(CLI::App& app) {
    auto args = std::make_shared<CheckArgs>();
    CLI::App* sub = app.add_subcommand(
        "check", "Tell what is wrong with a file, one line per finding with its byte offset: "
                 "problems (it will not run as meant) and notes (it runs, but something is "
                 "unusual); exit 1 when there are problems");
    sub->add_option("FILE", args->file, "File to check (" + FormatList() + ", npf, psr)")
        ->required();
    sub->add_flag("--all", args->all,
                  "List every finding (otherwise the first " + std::to_string(kListedFindings) +
                      " and a count of the rest)");
    sub->add_flag("--notes-fail", args->notesFail, "Exit 1 on notes too");
    AddMachineOption(sub, args->machine);
    AddNeedleRowOptions(sub, args->machine);
    AddExamples(sub,
                {"schiffli check rose.t15", "schiffli check rose.dst --notes-fail && echo clean",
                 "schiffli check rose.t15 --machine gauge-4-4.json --needles rows.npf:1"});
    SetCommandAction(sub, [args] { return runCheck(*args); });
}
