#include "tools/schiffli/machine/needle_row.h"

#include "tools/schiffli/formats/file_kind.h"
#include "tools/schiffli/machine/needle_formats.h"
#include "tools/schiffli/machine/needle_runs.h"
#include "tools/schiffli/platform_files.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {

// "rows.npf:2" to the file and the index; a name without a number after its
// last colon is all file.
void splitIndex(const std::string& text, std::string& file, std::size_t& index, bool& indexed) {
    const std::size_t colon = text.rfind(':');
    const std::string digits = colon == std::string::npos ? "" : text.substr(colon + 1);
    indexed = !digits.empty() && digits.size() < 10 &&
              std::all_of(digits.begin(), digits.end(),
                          [](unsigned char c) { return std::isdigit(c) != 0; });
    file = indexed ? text.substr(0, colon) : text;
    index = indexed ? std::stoul(digits) : 0;
}

// A pattern may name more needles than the machine has (a needle-pattern
// file always holds 1008); only those of the row work.
bool fail(Failure& failure, std::string message, bool usage) {
    failure = Failure::Of(usage ? FailureKind::Usage : FailureKind::Refused, std::move(message));
    return false;
}

bool patternRow(const std::string& text, const MachineProfile& profile, NeedleRow& row,
                Failure& failure) {
    std::string file;
    std::size_t index = 0;
    bool indexed = false;
    splitIndex(text, file, index, indexed);
    if (!FileKindOf(FilePath(file)).needles)
        return fail(failure,
                    "--needles: " + DisplayPath(FilePath(file)) +
                        " is no needle-pattern file (.npf) or design data file (.psr)",
                    true);
    NeedleData data;
    if (!LoadNeedleFile(FilePath(file), data, failure))
        return false;
    if (index >= data.patterns.size()) {
        fail(failure,
             "there is no pattern " + std::to_string(index) + " (the file holds " +
                 std::to_string(data.patterns.size()) + ")",
             false);
        failure.path = FilePath(file);
        return false;
    }
    row.pattern = data.patterns[index];
    row.source = "pattern " + std::to_string(index) + " of " + DisplayPath(FilePath(file));
    row.label = FilePath(file).filename().u8string() + ":" + std::to_string(index);
    ForEachSetBit(*row.pattern, 0, std::min(row.pattern->getNumberOfNeedles(), profile.needles),
                  [&row](std::uint32_t) { ++row.count; });
    if (row.pattern->getNumberOfNeedles() > profile.needles)
        row.source += ", on the machine's " + std::to_string(profile.needles) + " needles";
    return true;
}

// "8/4 is not a repeat of a 6/4 machine: 6/4, 12/4, 18/4, ...".
std::string notARepeat(const std::string& repeat, const MachineProfile& profile) {
    const std::vector<std::uint32_t> made =
        MachineQuarters(profile.needleGaugeMm, profile.needles, 3);
    std::string text =
        "--repeat: " + repeat + " is not a repeat of a " + MachineGaugeText(profile.needleGaugeMm);
    if (made.empty())
        return text + ", which makes none of whole quarters: --needles names its working needles";
    text += ": ";
    for (std::uint32_t n : made)
        text += std::to_string(n) + "/4, ";
    return text + "...";
}

} // namespace

double NeedleRow::ClosestMm() const {
    if (!pattern)
        return count >= 2 ? spacingMm : 0;
    const NeedleSummary s = SummarizeNeedles(*pattern);
    return s.working >= 2 ? s.closestGap * gaugeMm : 0;
}

std::string NeedleRow::ClosestText() const {
    const double mm = ClosestMm();
    const std::string quarters = QuartersLabel(mm);
    std::string text = MillimetreText(mm) + (quarters.empty() ? "" : " (" + quarters + ")");
    if (!pattern)
        return text;
    const NeedleSummary s = SummarizeNeedles(*pattern);
    return text + " between working needles " + std::to_string(s.closestLeft) + " and " +
           std::to_string(s.closestLeft + s.closestGap);
}

std::vector<WorkingNeedle> NeedleRow::Window(std::uint32_t from, std::uint32_t n) const {
    std::vector<WorkingNeedle> window;
    if (pattern) {
        ForEachSetBit(*pattern, from, pattern->getNumberOfNeedles(), [&](std::uint32_t needle) {
            if (window.size() < n)
                window.push_back({needle, needle * gaugeMm});
        });
        return window;
    }
    // A spacing of whole needles keeps their numbers; any other numbers the
    // working positions along the row.
    const double ratio = spacingMm / gaugeMm;
    const double step = std::round(ratio);
    const bool whole = step >= 1 && std::fabs(ratio - step) < 1e-6;
    const std::uint32_t every = whole ? std::uint32_t(step) : 1;
    for (std::uint32_t k = (from + every - 1) / every; k < count && window.size() < n; ++k)
        window.push_back({k * every, k * spacingMm});
    return window;
}

bool ResolveNeedleRow(const MachineArgs& args, const MachineProfile& profile, NeedleRow& row,
                      Failure& failure) {
    row = NeedleRow();
    row.gaugeMm = profile.needleGaugeMm;
    if (!args.needles.empty())
        return patternRow(args.needles, profile, row, failure);
    const double rowMm = (profile.needles - 1.0) * profile.needleGaugeMm;
    if (args.repeat.empty()) {
        row.spacingMm = profile.needleGaugeMm;
        row.count = profile.needles;
        row.source = row.label = "every needle";
        return true;
    }
    const auto quarters = ParseQuarters(args.repeat);
    if (!quarters)
        return fail(failure,
                    "--repeat: '" + args.repeat +
                        "' is not a repeat n/4 (4/4 is 27.07 mm, 8/4 54.14 mm)",
                    true);
    if (!RepeatNeedles(*quarters, profile.needleGaugeMm))
        return fail(failure, notARepeat(args.repeat, profile), true);
    row.spacingMm = QuartersToMm(*quarters);
    row.count = std::uint32_t(std::floor(rowMm / row.spacingMm + 1e-9)) + 1;
    row.source = "--repeat " + args.repeat;
    row.label = args.repeat;
    return true;
}
