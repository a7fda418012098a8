#include "tools/schiffli/examine/design_info.h"

#include "tools/schiffli/examine/design_stats.h"
#include "tools/schiffli/platform_files.h"

#include <cmath>
#include <variant>

using ordered_json = nlohmann::ordered_json;

namespace {

double roundedMm(double units) {
    return std::round(units * kMillimetresPerUnit * 10) / 10;
}

ordered_json threadJson(const ThreadFigures& t) {
    return {{"stitches", t.stitches},
            {"stitchedLines", t.stitchedLines},
            {"threadLengthMm", roundedMm(t.threadLength)},
            {"travelLines", t.travelLines},
            {"travelLengthMm", roundedMm(t.travelLength)},
            {"longestStitchMm", roundedMm(t.longestStitch)},
            {"trims", t.trims}};
}

} // namespace

std::vector<FileFact> FileFacts(const std::string& file, const DesignFormat& format) {
    std::vector<FileFact> facts;
    std::string bytes, error;
    if (format.info && ReadWholeFile(FilePath(file), bytes, error))
        format.info(bytes, facts);
    return facts;
}

ordered_json DesignInfoJson(const Design& design, const NeedleFigures& n, double floatLimit) {
    const DesignStats s = ComputeStats(design);
    ordered_json out;
    out["stitches"] = {
        {"total", s.total},           {"stitched", s.normal},   {"jumps", s.jumps},
        {"colorStops", s.colorStops}, {"stops", s.stops},       {"commands", s.commands},
        {"borerOn", s.borerOn},       {"borerOff", s.borerOff}, {"other", s.other}};
    out["needlePoints"] = {{"total", n.needlePoints},
                           {"stitches", n.total.stitches},
                           {"stops", n.stops},
                           {"holes", n.holes}};
    out["floatLimitMm"] = roundedMm(floatLimit);
    out["stitchedLines"] = n.total.stitchedLines;
    out["threadLengthMm"] = roundedMm(n.total.threadLength);
    out["travel"] = {{"lines", n.total.travelLines}, {"lengthMm", roundedMm(n.total.travelLength)}};
    out["longestStitchMm"] = roundedMm(n.total.longestStitch);
    out["trims"] = n.total.trims;
    ordered_json colors = ordered_json::array();
    for (const auto& [color, thread] : n.byColor) {
        ordered_json entry = {{"color", color}};
        entry.update(threadJson(thread));
        colors.push_back(entry);
    }
    out["colors"] = colors;
    out["boundingBox"] = {{"minX", n.minX},
                          {"minY", n.minY},
                          {"maxX", n.maxX},
                          {"maxY", n.maxY},
                          {"widthMm", roundedMm(n.maxX - n.minX)},
                          {"heightMm", roundedMm(n.maxY - n.minY)}};
    out["borerSections"] = s.borerOn;
    return out;
}

ordered_json DesignFileInfoJson(const std::string& file, const DesignFormat& format,
                                const Design& design, const NeedleFigures& figures,
                                double floatLimit) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(FilePath(file), ec);
    ordered_json out = {{"file", file}, {"format", format.name}, {"size", size}};
    for (const FileFact& fact : FileFacts(file, format)) {
        ordered_json values = ordered_json::object();
        for (const auto& [key, value] : fact.values)
            std::visit([&values, &key = key](auto v) { values[key] = v; }, value);
        out[fact.name] = values;
    }
    out.update(DesignInfoJson(design, figures, floatLimit));
    return out;
}
