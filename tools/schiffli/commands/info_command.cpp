#include "tools/schiffli/commands/commands.h"
#include "tools/schiffli/commands/setting_option.h"
#include "tools/schiffli/formats/design_format.h"
#include "tools/schiffli/formats/design_io.h"
#include "tools/schiffli/inspect/design_stats.h"
#include "tools/schiffli/inspect/t15_records.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <memory>

namespace {

using ordered_json = nlohmann::ordered_json;

// The block count of a T15 file and whether its length agrees.
struct T15Blocks {
    bool present = false;
    std::uint32_t count = 0;
    std::uintmax_t byLength = 0;
};

T15Blocks readT15Blocks(const std::string& file, const DesignFormat& format, std::uintmax_t size) {
    T15Blocks blocks;
    unsigned char first[kT15BlockCountSize];
    std::ifstream in(file, std::ios::binary);
    if (std::string(format.extension) != "t15" ||
        !in.read(reinterpret_cast<char*>(first), kT15BlockCountSize))
        return blocks;
    blocks.present = true;
    blocks.count = T15BlockCount(first);
    blocks.byLength = size / kT15BlockSize;
    return blocks;
}

struct InfoArgs {
    std::string file;
    bool json = false;
    std::vector<std::string> settings;
};

std::string millimetres(double units) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f mm", units * kMillimetresPerUnit);
    return text;
}

double roundedMm(double units) {
    return std::round(units * kMillimetresPerUnit * 10) / 10;
}

ordered_json toJson(const std::string& file, const DesignFormat& format, std::uintmax_t size,
                    const T15Blocks& blocks, const DesignStats& s) {
    ordered_json colors = ordered_json::array();
    for (const auto& [color, count] : s.stitchesPerColor)
        colors.push_back({{"color", color}, {"stitches", count}});
    ordered_json out = {{"file", file}, {"format", format.name}, {"size", size}};
    if (blocks.present)
        out["blocks"] = {{"count", blocks.count},
                         {"byLength", blocks.byLength},
                         {"match", blocks.count == blocks.byLength}};
    out["stitches"] = {
        {"total", s.total},           {"stitched", s.normal},   {"jumps", s.jumps},
        {"colorStops", s.colorStops}, {"stops", s.stops},       {"commands", s.commands},
        {"borerOn", s.borerOn},       {"borerOff", s.borerOff}, {"other", s.other}};
    out["colors"] = colors;
    out["boundingBox"] = {{"minX", s.minX},
                          {"minY", s.minY},
                          {"maxX", s.maxX},
                          {"maxY", s.maxY},
                          {"widthMm", roundedMm(s.maxX - s.minX)},
                          {"heightMm", roundedMm(s.maxY - s.minY)}};
    out["threadLengthMm"] = roundedMm(s.threadLength);
    out["longestStitchMm"] = roundedMm(s.longestStitch);
    out["borerSections"] = s.borerOn;
    return out;
}

void line(const std::string& label, const std::string& value) {
    std::cout << std::left << std::setw(16) << label << ' ' << value << '\n';
}

void printText(const std::string& file, const DesignFormat& format, std::uintmax_t size,
               const T15Blocks& blocks, const DesignStats& s) {
    line("file", file);
    line("format", format.name);
    line("size", std::to_string(size) + " bytes");
    if (blocks.present)
        line("blocks", std::to_string(blocks.count) +
                           (blocks.count == blocks.byLength
                                ? " (matches the length)"
                                : " (the length gives " + std::to_string(blocks.byLength) + ")"));
    line("stitches", std::to_string(s.total));
    const std::pair<const char*, int> types[] = {
        {"stitched", s.normal},    {"jumps", s.jumps},       {"colour stops", s.colorStops},
        {"stops", s.stops},        {"commands", s.commands}, {"borer on", s.borerOn},
        {"borer off", s.borerOff}, {"other types", s.other}};
    for (const auto& [label, count] : types)
        line(std::string("  ") + label, std::to_string(count));
    std::string colors;
    for (const auto& [color, count] : s.stitchesPerColor)
        colors += (colors.empty() ? "" : ", ") + std::to_string(color) + " (" +
                  std::to_string(count) + (count == 1 ? " stitch)" : " stitches)");
    line("colours", colors.empty() ? "none" : colors);
    line("bounding box", "x " + std::to_string(s.minX) + ".." + std::to_string(s.maxX) + ", y " +
                             std::to_string(s.minY) + ".." + std::to_string(s.maxY) + " units; " +
                             millimetres(s.maxX - s.minX) + " x " + millimetres(s.maxY - s.minY));
    line("thread length", millimetres(s.threadLength));
    line("longest stitch", millimetres(s.longestStitch));
    line("borer sections", std::to_string(s.borerOn));
}

int runInfo(const InfoArgs& args) {
    DesignOptions options;
    std::string error;
    if (!ParseSettings(args.settings, options, error))
        return ReportUsageError(error);
    Design design;
    if (!LoadDesign(args.file, options, design, error))
        return ReportFailure(error);
    const DesignFormat& format = *FindDesignFormat(args.file);
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(args.file, ec);
    const T15Blocks blocks = readT15Blocks(args.file, format, size);
    const DesignStats stats = ComputeStats(design);
    if (args.json)
        std::cout << toJson(args.file, format, size, blocks, stats).dump(2) << '\n';
    else
        printText(args.file, format, size, blocks, stats);
    return kExitOk;
}

} // namespace

void AddInfoCommand(CLI::App& app) {
    auto args = std::make_shared<InfoArgs>();
    CLI::App* sub = app.add_subcommand("info", "Show what a design holds: stitches by type, "
                                               "colours, size, thread length");
    sub->add_option("FILE", args->file, "Design to read (" + FormatList() + ")")->required();
    sub->add_flag("--json", args->json, "Print the same as one JSON object");
    AddSettingOption(sub, args->settings);
    AddExamples(sub, {"schiffli info rose.t15", "schiffli info rose.pat --json"});
    SetCommandAction(sub, [args] { return runInfo(*args); });
}
