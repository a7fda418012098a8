#include "tools/schiffli/commands/commands.h"
#include "tools/schiffli/commands/design_input.h"
#include "tools/schiffli/commands/float_limit_option.h"
#include "tools/schiffli/commands/setting_option.h"
#include "tools/schiffli/examine/design_info.h"
#include "tools/schiffli/examine/design_stats.h"
#include "tools/schiffli/formats/design_format.h"
#include "tools/schiffli/machine/machine_options.h"
#include "tools/schiffli/machine/needle_commands.h"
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

namespace {

using ordered_json = nlohmann::ordered_json;

struct InfoArgs {
    std::string file;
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

void line(const std::string& label, const std::string& value) {
    std::cout << std::left << std::setw(16) << label << ' ' << Printable(value) << '\n';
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

void printRecords(const DesignStats& s) {
    line("stitches", std::to_string(s.total));
    const std::pair<const char*, int> types[] = {
        {"stitched", s.normal},    {"jumps", s.jumps},       {"colour stops", s.colorStops},
        {"stops", s.stops},        {"commands", s.commands}, {"borer on", s.borerOn},
        {"borer off", s.borerOff}, {"other types", s.other}};
    for (const auto& [label, n] : types)
        line(std::string("  ") + label, std::to_string(n));
}

void printNeedleFigures(const NeedleFigures& n, double floatLimit) {
    line("needle points",
         std::to_string(n.needlePoints) + ": " + count(n.total.stitches, "stitch", "stitches") +
             ", " + count(n.stops, "stop", "stops") + ", " + count(n.holes, "hole", "holes"));
    line("thread length", millimetres(n.total.threadLength) + " in " +
                              count(n.total.stitchedLines, "line", "lines"));
    line("travel", travelText(n.total) + " (lines longer than " + millimetres(floatLimit) + ")");
    if (n.total.trims)
        line("trims", std::to_string(n.total.trims) + " (runs of " + std::to_string(kTrimJumps) +
                          " or more jumps: the thread floats there)");
    line("longest stitch", millimetres(n.total.longestStitch));
    bool first = true;
    for (const auto& [color, thread] : n.byColor) {
        line(first ? "colours" : "", colorText(color, thread));
        first = false;
    }
    if (first)
        line("colours", "none");
    line("bounding box", "x " + std::to_string(n.minX) + ".." + std::to_string(n.maxX) + ", y " +
                             std::to_string(n.minY) + ".." + std::to_string(n.maxY) + " units; " +
                             millimetres(n.maxX - n.minX) + " x " + millimetres(n.maxY - n.minY));
}

void printText(const std::string& file, const DesignFormat& format, std::uintmax_t size,
               const std::vector<FileFact>& facts, const DesignStats& s, const NeedleFigures& n,
               double floatLimit) {
    line("file", file);
    line("format", format.name);
    line("size", std::to_string(size) + " bytes");
    for (const FileFact& fact : facts)
        line(fact.name, fact.text);
    printRecords(s);
    printNeedleFigures(n, floatLimit);
    line("borer sections", std::to_string(s.borerOn));
}

int runInfo(const InfoArgs& args) {
    MachineProfile profile;
    std::string error;
    if (!ResolveProfile(args.machine, profile, error))
        return ReportFailure(error);
    if (FindNeedleFormat(FilePath(args.file)))
        return RunNeedleInfo(args.file, args.json, profile, args.machine);
    ProductionMachine machine;
    if (args.machine.Given())
        if (const int failed = PrepareProduction(args.machine, machine))
            return failed;
    DesignOptions options;
    Design design;
    if (const int failed = ParseSettingsAndLoad(args.file, args.settings, {}, options, design))
        return failed;
    const DesignFormat& format = *FindDesignFormat(FilePath(args.file));
    const double limit = FloatLimitUnits(args.floatLimitMm);
    const NeedleFigures figures = MeasureNeedlePoints(design, limit);
    const bool estimate = args.machine.Given();
    if (args.json) {
        ordered_json out = DesignFileInfoJson(args.file, format, design, figures, limit);
        if (estimate)
            out["production"] = ProductionJson(EstimateProduction(figures, machine), machine);
        std::cout << out.dump(2) << '\n';
    } else {
        std::error_code ec;
        const std::uintmax_t size = std::filesystem::file_size(FilePath(args.file), ec);
        printText(args.file, format, size, FileFacts(args.file, format), ComputeStats(design),
                  figures, limit);
        if (estimate)
            PrintProduction(std::cout, EstimateProduction(figures, machine), machine);
    }
    return kExitOk;
}

} // namespace

void AddInfoCommand(CLI::App& app) {
    auto args = std::make_shared<InfoArgs>();
    CLI::App* sub = app.add_subcommand("info", "Show what a design holds: stitches by type, "
                                               "needle points, thread and travel by colour, size");
    sub->add_option("FILE", args->file,
                    "Design to read (" + FormatList() + "), or needle patterns (npf, psr)")
        ->required();
    sub->add_flag("--json", args->json, "Print the same as one JSON object");
    AddFloatLimitOption(sub, args->floatLimitMm,
                        "Thread length counts the shorter lines, travel the longer ones.");
    AddSettingOption(sub, args->settings);
    AddMachineOption(sub, args->machine);
    AddNeedleRowOptions(sub, args->machine);
    AddWorkingNeedlesOption(sub, args->machine);
    AddExamples(sub, {"schiffli info rose.t15", "schiffli info rose.pat --json",
                      "schiffli info rose.t15 --machine gauge-4-4.json --needles rows.npf:1",
                      "schiffli info rows.npf --machine gauge-6-4.json"});
    SetCommandAction(sub, [args] { return runInfo(*args); });
}
