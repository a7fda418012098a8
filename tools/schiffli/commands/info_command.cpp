#include "schiffli/platform/paths.h"
#include "tools/schiffli/batch/design_listing.h"
#include "tools/schiffli/batch/in_order.h"
#include "tools/schiffli/commands/commands.h"
#include "tools/schiffli/commands/float_limit_option.h"
#include "tools/schiffli/commands/machine_options.h"
#include "tools/schiffli/commands/needle_commands.h"
#include "tools/schiffli/commands/setting_option.h"
#include "tools/schiffli/examine/design_info.h"
#include "tools/schiffli/examine/design_stats.h"
#include "tools/schiffli/formats/design_format.h"
#include "tools/schiffli/formats/design_io.h"
#include "tools/schiffli/formats/file_kind.h"
#include "tools/schiffli/machine/needle_formats.h"
#include "tools/schiffli/machine/production_estimate.h"
#include "tools/schiffli/model/needle_figures.h"
#include "tools/schiffli/platform_files.h"
#include "tools/schiffli/printable.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <iomanip>
#include <iostream>
#include <memory>
#include <sstream>

namespace {

using ordered_json = nlohmann::ordered_json;

struct InfoArgs {
    std::vector<std::string> files;
    bool json = false;
    double floatLimitMm = 0;
    SettingArgs settings;
    MachineArgs machine;
};

std::string millimetres(double units) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f mm", units * kMillimetresPerUnit);
    return text;
}

std::string count(int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

void line(std::ostream& out, const std::string& label, const std::string& value) {
    out << std::left << std::setw(16) << label << ' ' << Printable(value) << '\n';
}

std::string travelText(const ThreadFigures& t) {
    return count(t.travelLines, "line", "lines") + ", " + millimetres(t.travelLength);
}

std::string colorText(int color, const ThreadFigures& t) {
    std::string text = std::to_string(color) + ": " + count(t.stitches, "stitch", "stitches") +
                       ", thread " + millimetres(t.threadLength);
    if (t.stitchedLines)
        text += ", longest " + millimetres(t.longestStitch);
    if (t.travelLines)
        text += ", travel " + travelText(t);
    if (t.trims)
        text += ", " + count(t.trims, "trim", "trims");
    return text;
}

void printRecords(std::ostream& out, const DesignStats& s) {
    line(out, "records", std::to_string(s.total));
    const std::pair<const char*, int> types[] = {
        {"stitched", s.normal},    {"jumps", s.jumps},       {"colour stops", s.colorStops},
        {"stops", s.stops},        {"commands", s.commands}, {"borer on", s.borerOn},
        {"borer off", s.borerOff}, {"other types", s.other}};
    for (const auto& [label, n] : types)
        line(out, std::string("  ") + label, std::to_string(n));
}

void printNeedleFigures(std::ostream& out, const NeedleFigures& n, double floatLimit) {
    line(out, "needle points",
         std::to_string(n.needlePoints) + ": " + count(n.total.stitches, "stitch", "stitches") +
             ", " + count(n.stops, "stop", "stops") + ", " + count(n.holes, "hole", "holes"));
    line(out, "thread length",
         millimetres(n.total.threadLength) + " in " +
             count(n.total.stitchedLines, "line", "lines"));
    line(out, "travel",
         travelText(n.total) + " (lines longer than " + millimetres(floatLimit) + ")");
    if (n.total.trims)
        line(out, "trims",
             std::to_string(n.total.trims) + " (runs of " + std::to_string(kTrimJumps) +
                 " or more jumps: the thread floats there)");
    line(out, "longest stitch", millimetres(n.total.longestStitch));
    bool first = true;
    for (const auto& [color, thread] : n.byColor) {
        line(out, first ? "colours" : "", colorText(color, thread));
        first = false;
    }
    if (first)
        line(out, "colours", "none");
    line(out, "bounding box",
         "x " + std::to_string(n.minX) + ".." + std::to_string(n.maxX) + ", y " +
             std::to_string(n.minY) + ".." + std::to_string(n.maxY) + " units; " +
             millimetres(n.maxX - n.minX) + " x " + millimetres(n.maxY - n.minY));
}

void printText(std::ostream& out, const std::string& file, const DesignFormat& format,
               std::uintmax_t size, const std::vector<FileFact>& facts, const DesignStats& s,
               const NeedleFigures& n, double floatLimit) {
    line(out, "file", file);
    line(out, "format", format.name);
    line(out, "size", std::to_string(size) + " bytes");
    for (const FileFact& fact : facts)
        line(out, fact.name, fact.text);
    printRecords(out, s);
    printNeedleFigures(out, n, floatLimit);
    line(out, "borer sections", std::to_string(s.borerOn));
}

// What info tells of one design, in text or JSON.
struct DesignReport {
    std::string path;
    std::string failure;
    bool needles = false; // a needle file, told by its own info
    std::string text;
    ordered_json record;
    double runSeconds = 0; // on the machine, when given
};

// The report of a design that loads with options; the machine when given.
DesignReport reportDesign(const std::string& file, const InfoArgs& args,
                          const DesignOptions& options, const ProductionMachine* machine) {
    DesignReport report;
    report.path = file;
    Design design;
    if (!LoadDesign(FilePath(file), options, design, report.failure))
        return report;
    const DesignFormat& format = *FileKindOf(FilePath(file)).design;
    const double limit = FloatLimitUnits(args.floatLimitMm);
    const NeedleFigures figures = MeasureNeedlePoints(design, limit);
    const ProductionEstimate estimate =
        machine ? EstimateProduction(figures, limit, *machine) : ProductionEstimate();
    report.runSeconds = estimate.RunSeconds();
    if (args.json) {
        report.record = DesignFileInfoJson(file, format, design, figures, limit);
        if (machine)
            report.record["production"] = ProductionJson(estimate, *machine);
        return report;
    }
    std::ostringstream out;
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(FilePath(file), ec);
    printText(out, file, format, size, FileFacts(file, format), ComputeStats(design), figures,
              limit);
    if (machine)
        PrintProduction(out, estimate, *machine);
    report.text = out.str();
    return report;
}

int runAlone(const std::string& file, const InfoArgs& args, const MachineProfile& profile,
             const ProductionMachine* machine) {
    const FileKind kind = FileKindOf(FilePath(file));
    if (kind.needles)
        return RunNeedleInfo(file, args.json, profile, args.machine);
    DesignOptions options;
    if (const int failed = ApplySettings(args.settings, T15UseOf(kind, false), options))
        return failed;
    const DesignReport report = reportDesign(file, args, options, machine);
    if (!report.failure.empty())
        return ReportFailure(report.failure);
    std::cout << (args.json ? report.record.dump(2) + "\n" : report.text);
    return kExitOk;
}

// "3 files: 2 read, 1 not read; 5 min 26 s on the machine in all".
std::string summaryLine(std::size_t files, std::size_t notRead, bool machine, double seconds) {
    std::string line = std::to_string(files) + (files == 1 ? " file: " : " files: ") +
                       std::to_string(files - notRead) + " read";
    if (notRead)
        line += ", " + std::to_string(notRead) + " not read";
    return machine ? line + "; " + DurationText(seconds) + " on the machine in all" : line;
}

// Every design on the cores at once, told in their order; needle files by
// their own info when their turn comes.
int runMany(const std::vector<ListedInput>& inputs, const InfoArgs& args,
            const MachineProfile& profile, const ProductionMachine* machine) {
    T15Use use;
    for (const ListedInput& input : inputs)
        use = use | T15UseOf(FileKindOf(input.path), false);
    DesignOptions options;
    if (const int failed = ApplySettings(args.settings, use, options))
        return failed;
    std::size_t notRead = 0;
    double runSeconds = 0;
    bool printed = false;
    RunInOrder<DesignReport>(
        inputs.size(),
        [&](std::size_t i) {
            DesignReport report;
            report.path = inputs[i].path.u8string();
            if (!inputs[i].error.empty())
                report.failure = DisplayPath(inputs[i].path) + ": " + inputs[i].error;
            else if (FileKindOf(inputs[i].path).needles)
                report.needles = true;
            else
                report = reportDesign(report.path, args, options, machine);
            return report;
        },
        [&](std::size_t, DesignReport& report) {
            if (!report.failure.empty()) {
                ReportFailure(report.failure);
                ++notRead;
                return;
            }
            if (!args.json && printed)
                std::cout << '\n';
            printed = true;
            runSeconds += report.runSeconds;
            if (!report.needles) {
                std::cout << (args.json ? report.record.dump() + "\n" : report.text);
                return;
            }
            std::cout << std::flush;
            if (RunNeedleInfo(report.path, args.json, profile, args.machine) != kExitOk)
                ++notRead;
        });
    if (!args.json)
        std::cout << '\n' << summaryLine(inputs.size(), notRead, machine, runSeconds) << '\n';
    return notRead ? kExitFailed : kExitOk;
}

int runInfo(const InfoArgs& args) {
    MachineProfile profile;
    Failure failure;
    if (!ResolveProfile(args.machine, profile, failure))
        return ReportCommandFailure(failure);
    ProductionMachine production;
    const ProductionMachine* machine = nullptr;
    const bool needlesAlone = args.files.size() == 1 && FileKindOf(FilePath(args.files[0])).needles;
    if (args.machine.Given() && !needlesAlone) {
        Failure failure;
        if (!PrepareProduction(args.machine, production, failure))
            return ReportCommandFailure(failure);
        machine = &production;
    }
    std::error_code ec;
    if (args.files.size() == 1 &&
        !std::filesystem::is_directory(LongSystemPath(FilePath(args.files[0])), ec))
        return runAlone(args.files[0], args, profile, machine);
    const std::vector<ListedInput> inputs = ListDesignInputs(args.files);
    if (inputs.empty())
        return ReportFailure(NoDesignFilesIn(args.files));
    return runMany(inputs, args, profile, machine);
}

} // namespace

void AddInfoCommand(CLI::App& app) {
    auto args = std::make_shared<InfoArgs>();
    CLI::App* sub = app.add_subcommand("info", "Show what a design holds: records by type, "
                                               "needle points, thread and travel by colour, size");
    sub->add_option("FILES", args->files,
                    "Designs to read (" + FormatList() +
                        "), needle patterns (npf, psr), or folders whose designs to read")
        ->required();
    sub->add_flag("--json", args->json,
                  "Print the same as one JSON object; for several files, one a line each");
    AddFloatLimitOption(sub, args->floatLimitMm,
                        "Thread length counts the shorter lines, travel the longer ones.");
    AddSettingOption(sub, args->settings);
    AddMachineOption(sub, args->machine);
    AddNeedleRowOptions(sub, args->machine);
    AddWorkingNeedlesOption(sub, args->machine);
    AddExamples(sub, {"schiffli info rose.t15", "schiffli info rose.pat --json",
                      "schiffli info rose.t15 --machine gauge-4-4.json --needles rows.npf:1",
                      "schiffli info rows.npf --machine gauge-6-4.json",
                      "schiffli info delivery/ --json"});
    SetCommandAction(sub, [args] { return runInfo(*args); });
}
