#include "schiffli/platform/paths.h"
#include "tools/schiffli/batch/design_listing.h"
#include "tools/schiffli/batch/in_order.h"
#include "tools/schiffli/commands/commands.h"
#include "tools/schiffli/commands/float_limit_option.h"
#include "tools/schiffli/commands/machine_options.h"
#include "tools/schiffli/examine/check_file.h"
#include "tools/schiffli/examine/finding_json.h"
#include "tools/schiffli/examine/finding_report.h"
#include "tools/schiffli/failure_line.h"
#include "tools/schiffli/formats/design_format.h"
#include "tools/schiffli/formats/file_kind.h"
#include "tools/schiffli/machine/fit_check.h"
#include "tools/schiffli/machine/needle_formats.h"
#include "tools/schiffli/platform_files.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>

namespace {

using ordered_json = nlohmann::ordered_json;

// Enough to show what is wrong; a damaged file can hold a finding per record.
constexpr std::uint64_t kListedFindings = 100;

struct CheckArgs {
    std::vector<std::string> files;
    bool all = false;
    bool notesFail = false;
    bool json = false;
    double floatLimitMm = 0;
    bool floatLimitGiven = false;
    MachineArgs machine;

    bool Fits() const { return machine.Given() || floatLimitGiven; }
    std::uint64_t Limit() const { return all ? FindingReport::kUnlimited : kListedFindings; }
};

// What the check of one file found.
struct FileCheck {
    std::filesystem::path path;
    std::string text; // for a file among others: what it prints
    std::optional<Failure> failure;
    std::uint64_t problems = 0, notes = 0;
    ordered_json record;

    bool Fails(bool notesFail) const { return failure || problems > 0 || (notesFail && notes > 0); }
};

// The findings go to a report as text, or to a list for --json.
class Findings {
public:
    Findings(const CheckArgs& args, std::ostream& out)
        : m_json(args.json), m_text(out, args.Limit()), m_list(args.Limit()) {}
    FindingSink Sink() { return m_json ? m_list.Sink() : m_text.Sink(); }
    void Finish(FileCheck& check) {
        check.problems = m_json ? m_list.Problems() : m_text.Problems();
        check.notes = m_json ? m_list.Notes() : m_text.Notes();
        if (!m_json)
            m_text.Finish(DisplayPath(check.path));
    }
    const ordered_json& Listed() const { return m_list.Listed(); }

private:
    bool m_json;
    FindingReport m_text;
    FindingJson m_list;
};

const char* verdict(const FileCheck& check, bool machine) {
    return check.problems ? "problems" : check.notes ? "notes" : machine ? "fits" : "clean";
}

void fillRecord(FileCheck& check, const CheckArgs& args, const MachineFit& machine,
                const Findings& findings, const std::optional<FitSummary>& fit) {
    ordered_json& r = check.record;
    r["file"] = DisplayPath(check.path);
    r["verdict"] = verdict(check, args.machine.Given());
    r["problems"] = check.problems;
    r["notes"] = check.notes;
    r["findings"] = findings.Listed();
    if (fit)
        r["floats"] = FloatsJson(fit->floats);
    if (fit && args.machine.Given())
        r["remedy"] = RemedyJson(fit->remedy, machine.profile);
}

FileCheck failed(FileCheck check, Failure failure) {
    check.record = {
        {"file", DisplayPath(check.path)}, {"verdict", "failed"}, {"error", FailureLine(failure)}};
    check.failure = std::move(failure);
    return check;
}

// The check of one file, its text on out.
FileCheck checkOne(const std::filesystem::path& path, const CheckArgs& args, const MachineFit& fit,
                   std::ostream& out) {
    FileCheck check;
    check.path = path;
    Failure failure;
    const FileKind kind = FileKindOf(path);
    const NeedleFormat* needles = kind.needles;
    const DesignFormat* format = needles ? nullptr : kind.design;
    if (!needles && !format)
        return failed(
            check, Failure::Of(FailureKind::Unreadable, UnknownFormatCause(path, kind)).For(path));
    if (args.Fits() && needles)
        return failed(
            check, Failure::Of(FailureKind::Usage,
                               (args.machine.Given()
                                    ? "--machine, --needles and --repeat check how a design fits"
                                    : "--float-limit measures the floats of a design") +
                                   std::string(", and ") + DisplayPath(path) + " holds no design"));
    std::string bytes;
    if (needles && !ReadWholeFile(path, bytes, failure))
        return failed(check, failure.For(path));
    Findings findings(args, out);
    std::string error;
    if (needles)
        needles->check(bytes, findings.Sink());
    else if (!CheckFile(*format, path, findings.Sink(), error))
        return failed(check, Failure::Of(FailureKind::Unreadable, error).For(path));
    std::optional<FitSummary> summary;
    if (format && args.Fits())
        summary = ReportFit(path.u8string(), fit, findings.Sink());
    findings.Finish(check);
    fillRecord(check, args, fit, findings, summary);
    return check;
}

int checkAlone(const std::filesystem::path& path, const CheckArgs& args, const MachineFit& fit) {
    const FileCheck check = checkOne(path, args, fit, std::cout);
    if (check.failure)
        return ReportCommandFailure(*check.failure);
    if (args.json)
        std::cout << check.record.dump() << '\n';
    return check.Fails(args.notesFail) ? kExitFailed : kExitOk;
}

// "212 files: 180 fit, 29 with notes, 3 with problems, 1 not read".
std::string summaryLine(std::size_t files, const std::size_t counts[4], bool machine) {
    std::string line = std::to_string(files) + (files == 1 ? " file: " : " files: ") +
                       std::to_string(counts[0]) + (machine ? " fit, " : " clean, ") +
                       std::to_string(counts[1]) + " with notes, " + std::to_string(counts[2]) +
                       " with problems";
    return counts[3] ? line + ", " + std::to_string(counts[3]) + " not read" : line;
}

// Every file on the cores at once; each told under its name, in their order.
int checkMany(const std::vector<ListedInput>& inputs, const CheckArgs& args,
              const MachineFit& fit) {
    std::size_t counts[4] = {0, 0, 0, 0}; // clean, with notes, with problems, not read
    bool anyFails = false;
    RunInOrder<FileCheck>(
        inputs.size(),
        [&](std::size_t i) {
            if (!inputs[i].error.empty())
                return failed(
                    FileCheck{inputs[i].path, {}, {}, 0, 0, {}},
                    Failure::Of(FailureKind::Unreadable, inputs[i].error).For(inputs[i].path));
            std::ostringstream text;
            FileCheck check = checkOne(inputs[i].path, args, fit, text);
            check.text = text.str();
            return check;
        },
        [&](std::size_t, FileCheck& check) {
            ++counts[check.failure ? 3 : check.problems ? 2 : check.notes ? 1 : 0];
            anyFails = anyFails || check.Fails(args.notesFail);
            if (check.failure)
                std::cerr << "schiffli: " << FailureLine(*check.failure) << '\n';
            if (args.json)
                std::cout << check.record.dump() << '\n';
            else if (!check.failure)
                std::cout << DisplayPath(check.path) << '\n' << check.text;
        });
    if (!args.json)
        std::cout << summaryLine(inputs.size(), counts, args.machine.Given()) << '\n';
    return anyFails ? kExitFailed : kExitOk;
}

int runCheck(const CheckArgs& args) {
    MachineFit fit;
    fit.machine = args.machine.Given();
    fit.floatLimit = FloatLimitUnits(args.floatLimitMm);
    Failure failure;
    if (args.Fits() && !PrepareFit(args.machine, fit, failure))
        return ReportCommandFailure(failure);
    std::error_code ec;
    if (args.files.size() == 1 &&
        !std::filesystem::is_directory(LongSystemPath(FilePath(args.files[0])), ec))
        return checkAlone(FilePath(args.files[0]), args, fit);
    const std::vector<ListedInput> inputs = ListDesignInputs(args.files);
    if (inputs.empty())
        return ReportFailure(NoDesignFilesIn(args.files));
    return checkMany(inputs, args, fit);
}

} // namespace

void AddCheckCommand(CLI::App& app) {
    auto args = std::make_shared<CheckArgs>();
    CLI::App* sub = app.add_subcommand(
        "check", "Tell what is wrong with a file, one line per finding with its byte offset: "
                 "problems (it will not run as meant) and notes (it runs, but something is "
                 "unusual); exit 1 when there are problems");
    sub->add_option("FILES", args->files,
                    "Files to check (" + FormatList() +
                        ", npf, psr), or folders whose designs to check; each file under its "
                        "name, then a summary line")
        ->required();
    sub->add_flag("--all", args->all,
                  "List every finding (otherwise the first " + std::to_string(kListedFindings) +
                      " and a count of the rest)");
    sub->add_flag("--notes-fail", args->notesFail, "Exit 1 on notes too");
    sub->add_flag("--json", args->json,
                  "One JSON object a line for each file: its verdict, findings, floats and, with "
                  "a machine, what would make it fit");
    CLI::Option* limit =
        AddFloatLimitOption(sub, args->floatLimitMm,
                            "Each longer line is a float, a note with the machine options or "
                            "with this one.");
    AddMachineOption(sub, args->machine);
    AddNeedleRowOptions(sub, args->machine);
    AddExamples(sub,
                {"schiffli check rose.t15", "schiffli check rose.dst --notes-fail && echo clean",
                 "schiffli check rose.t15 --machine gauge-4-4.json --needles rows.npf:1",
                 "schiffli check delivery/ --machine gauge-4-4.json --repeat 8/4 --json"});
    SetCommandAction(sub, [args, limit] {
        args->floatLimitGiven = limit->count() > 0;
        return runCheck(*args);
    });
}
