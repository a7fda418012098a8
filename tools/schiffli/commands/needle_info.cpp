/*
 * Reports the patterns and records of a needle file, as labelled lines or as JSON. RunNeedleInfo
 * turns down options meant for designs, loads the file and then takes one of the two paths. Both
 * describe a pattern through SummarizeNeedles, and distances come from needle gaps multiplied by
 * the machine's gauge, so the same file gives different millimetres under another profile.
 */
#include "tools/schiffli/commands/needle_commands.h"

#include "tools/schiffli/commands/commands.h"
#include "tools/schiffli/formats/file_kind.h"
#include "tools/schiffli/machine/needle_formats.h"
#include "tools/schiffli/machine/needle_json.h"
#include "tools/schiffli/machine/needle_repeat.h"
#include "tools/schiffli/machine/needle_runs.h"
#include "tools/schiffli/platform_files.h"
#include "tools/schiffli/printable.h"

#include <iomanip>
#include <iostream>

namespace {

using ordered_json = nlohmann::ordered_json;

// Labels are padded to 16 characters. The pattern labels carry their two-space indent inside that
// width, so their values line up with the others.
void line(const std::string& label, const std::string& value) {
    std::cout << std::left << std::setw(16) << label << ' ' << Printable(value) << '\n';
}

// A repeat needs at least two working needles. With one the result is only "single", with none
// "none", and neither carries a distance.
ordered_json repeatJson(const NeedleSummary& s, double gaugeMm) {
    if (s.working < 2)
        return {{"kind", s.working ? "single" : "none"}};
    // Gives a gap in needles and in millimetres: a gap of 2 at a gauge of 27 mm yields needles 2
    // and mm 54. The quarters entry is left out when the distance has no such label.
    const auto distance = [gaugeMm](std::uint32_t gap) {
        ordered_json d = {{"needles", gap}, {"mm", RoundedMm(gap * gaugeMm)}};
        const std::string label = QuartersLabel(gap * gaugeMm);
        if (!label.empty())
            d["quarters"] = label;
        return d;
    };
    // In a regular pattern the gaps are equal, so the closest one stands for them all. An
    // irregular pattern reports both the closest and the widest.
    if (s.Regular())
        return {{"kind", "regular"},
                {"from", s.first},
                {"to", s.last},
                {"every", distance(s.closestGap)}};
    return {{"kind", "irregular"},
            {"closest", distance(s.closestGap)},
            {"widest", distance(s.widestGap)}};
}

ordered_json patternJson(const TevSaurerNeedlesPattern& pattern, double gaugeMm) {
    const NeedleSummary s = SummarizeNeedles(pattern);
    ordered_json out = {{"needles", s.needles},
                        {"rapport", pattern.getRapport()},
                        {"working", s.working},
                        {"workingRuns", WorkingRuns(pattern)}};
    // With no working needle there is no first or last one, so the keys are left out instead of
    // holding a misleading number.
    if (s.working) {
        out["firstWorking"] = s.first;
        out["lastWorking"] = s.last;
    }
    out["repeat"] = repeatJson(s, gaugeMm);
    const std::string spare = SpareRuns(pattern);
    if (!spare.empty())
        out["spare"] = spare;
    return out;
}

void printPattern(std::size_t index, const TevSaurerNeedlesPattern& pattern, double gaugeMm) {
    const NeedleSummary s = SummarizeNeedles(pattern);
    std::cout << "pattern " << index << '\n';
    line("  needles", std::to_string(s.needles));
    // The runs follow the count only when some needle works; otherwise the line is a bare 0.
    line("  working", std::to_string(s.working) + (s.working ? ": " + WorkingRuns(pattern) : ""));
    if (s.working) {
        line("  first working", std::to_string(s.first));
        line("  last working", std::to_string(s.last));
    }
    line("  repeat", DescribeRepeat(s, gaugeMm));
    line("  rapport", std::to_string(pattern.getRapport()));
    const std::string spare = SpareRuns(pattern);
    if (!spare.empty())
        line("  spare bits", spare + " (set above the last needle)");
}

std::string recordText(const TevSaurerFileRec& r) {
    return "value " + std::to_string(r.value) + ", code " + std::to_string(r.saurer.code) +
           ", arg1 " + std::to_string(r.saurer.arg1) + ", arg2 " + std::to_string(r.saurer.arg2);
}

} // namespace

ordered_json NeedleInfoJson(const std::string& file, const NeedleFormat& format,
                            const NeedleData& data, double gaugeMm) {
    // The error_code overload keeps a failed size query from throwing. The size is then the
    // largest uintmax_t value.
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(FilePath(file), ec);
    ordered_json out = {
        {"file", file}, {"format", format.name}, {"size", size}, {"gaugeMm", gaugeMm}};
    out["patterns"] = ordered_json::array();
    for (const TevSaurerNeedlesPattern& pattern : data.patterns)
        out["patterns"].push_back(patternJson(pattern, gaugeMm));
    // Taken from the same function that writes converted JSON files, so records look alike in both
    // outputs. The key is present only for formats that hold records.
    if (format.hasRecords)
        out["records"] = NeedleDataToJson(data, true)["records"];
    return out;
}

int RunNeedleInfo(const std::string& file, bool json, const MachineProfile& profile,
                  const MachineArgs& args) {
    // Checked before the file is opened, so a misplaced option is reported as a usage error even
    // if the file is damaged.
    if (!args.needles.empty() || !args.repeat.empty() || args.workingNeedles)
        return ReportUsageError("--needles, --repeat and --working-needles estimate a design's "
                                "run, and " +
                                DisplayPath(FilePath(file)) + " holds no design");
    // The FileKind is a temporary that is gone after this statement. The reference stays valid
    // only because it refers to the format that needles points to, which must outlive it and must
    // not be null.
    const NeedleFormat& format = *FileKindOf(FilePath(file)).needles;
    NeedleData data;
    std::string error;
    if (!LoadNeedleFile(FilePath(file), data, error))
        return ReportFailure(error);
    const double gauge = profile.needleGaugeMm;
    if (json) {
        std::cout << NeedleInfoJson(file, format, data, gauge).dump(2) << '\n';
        return kExitOk;
    }
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(FilePath(file), ec);
    line("file", file);
    line("format", format.name);
    line("size", std::to_string(size) + " bytes");
    line("needle gauge", MillimetreText(gauge));
    line("patterns", std::to_string(data.patterns.size()));
    for (std::size_t i = 0; i < data.patterns.size(); ++i)
        printPattern(i, data.patterns[i], gauge);
    // A format that holds records prints the count even when it is 0; other formats print no
    // records line at all.
    if (format.hasRecords) {
        line("records", std::to_string(data.records.size()));
        for (std::size_t i = 0; i < data.records.size(); ++i)
            line("record " + std::to_string(i), recordText(data.records[i]));
    }
    return kExitOk;
}
