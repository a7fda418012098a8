#include "tools/schiffli/machine/fit_check.h"

#include "schiffli/codec/long_move.h"
#include "tools/schiffli/formats/design_io.h"
#include "tools/schiffli/machine/needle_repeat.h"
#include "tools/schiffli/machine/needle_runs.h"
#include "tools/schiffli/model/needle_figures.h"
#include "tools/schiffli/platform_files.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

// Stitch numbers listed in a finding; the rest are left out.
constexpr std::size_t kListedRuns = 8;

using PointVisit = std::function<void(const NeedlePoint&)>;

void forEachNeedlePoint(const Design& design, double floatLimit, const PointVisit& visit) {
    NeedlePointWalk walk(design, floatLimit);
    for (NeedlePoint p; walk.Next(p);)
        visit(p);
}

// The stitch numbers of the needle points that pick takes, as runs, the
// first few.
std::string stitchRuns(const Design& design, double floatLimit,
                       const std::function<bool(const NeedlePoint&)>& pick) {
    NeedleRunText runs;
    forEachNeedlePoint(design, floatLimit, [&](const NeedlePoint& p) {
        if (pick(p))
            runs.Add(std::uint32_t(p.index));
    });
    const std::string text = runs.Text();
    std::size_t cut = 0;
    for (std::size_t items = 0; cut != std::string::npos && items < kListedRuns; ++items)
        cut = text.find(',', cut + (items ? 1 : 0));
    return cut == std::string::npos ? text : text.substr(0, cut) + ",...";
}

void problem(const FindingSink& report, const std::string& message) {
    report({kWholeDesign, message, FindingLevel::kProblem});
}

void checkOverlap(const Design& design, const MachineProfile& profile, const NeedleRow& row,
                  const NeedleFigures& e, const FindingSink& report) {
    const double repeat = row.ClosestMm();
    const double width = profile.UnitsToMm(e.maxX - e.minX);
    if (repeat <= 0 || width <= repeat + 1e-9)
        return;
    const double repeatUnits = profile.MmToUnits(repeat);
    const std::string right = stitchRuns(design, kDefaultFloatLimit, [&](const NeedlePoint& p) {
        return p.point.x > e.minX + repeatUnits;
    });
    const std::string left = stitchRuns(design, kDefaultFloatLimit, [&](const NeedlePoint& p) {
        return p.point.x < e.maxX - repeatUnits;
    });
    problem(report, "the design is " + MillimetreText(width) + " wide, " +
                        MillimetreText(width - repeat) + " more than the repeat of " +
                        row.ClosestText() + ": stitches " + right +
                        " at its right edge overlap stitches " + left +
                        " at the left edge of the next copy");
}

void checkTravel(double extentMm, double travelMm, const char* size, const char* axis,
                 const FindingSink& report) {
    if (extentMm > travelMm + 1e-9)
        problem(report, std::string("the design is ") + MillimetreText(extentMm) + " " + size +
                            ", " + MillimetreText(extentMm - travelMm) + " more than the " +
                            MillimetreText(travelMm) + " the frame travels in " + axis);
}

// Thread on the fabric from one needle point to the next; travel is cut.
void checkStitchLengths(const Design& design, const MachineProfile& profile, double floatLimit,
                        const FindingSink& report) {
    const double limit = profile.MmToUnits(profile.longestStitchMm);
    const auto tooLong = [limit](const NeedlePoint& p) {
        return p.line == LineKind::Stitched && TooLongForMachine(p.LineLength(), limit);
    };
    double longest = 0;
    int count = 0;
    forEachNeedlePoint(design, floatLimit, [&](const NeedlePoint& p) {
        if (tooLong(p)) {
            ++count;
            longest = std::max(longest, p.LineLength());
        }
    });
    if (count)
        problem(report, std::to_string(count) + (count == 1 ? " stitch is" : " stitches are") +
                            " longer than the " + MillimetreText(profile.longestStitchMm) +
                            " the machine takes, up to " +
                            MillimetreText(profile.UnitsToMm(longest)) + ": stitches " +
                            stitchRuns(design, floatLimit, tooLong));
}

std::string tenths(double mm) {
    char text[48];
    std::snprintf(text, sizeof text, "%.1f mm", mm);
    return text;
}

std::string acrossTrims(const FloatFigures& floats) {
    return floats.acrossTrims ? " or across a trim" : "";
}

void noteFloats(const Design& design, const FloatFigures& floats, double floatLimit,
                const FindingSink& report) {
    if (!floats.count)
        return;
    const std::string runs = stitchRuns(
        design, floatLimit, [](const NeedlePoint& p) { return p.line == LineKind::Travel; });
    report(Note(kWholeDesign,
                std::to_string(floats.count) + (floats.count == 1 ? " float" : " floats") +
                    " longer than " + tenths(floats.limitMm) + acrossTrims(floats) + ", up to " +
                    tenths(floats.longestMm) + ", to be cut by hand (stitches " + runs + ")"));
}

// The holes of one borer section: its first and last stitch and the hole
// farthest from the needle across the row.
struct Section {
    int first = 0, last = 0, reach = 0;
};

void borerNote(const Section& s, const MachineProfile& profile, double half,
               const FindingSink& report) {
    const double reachMm = std::fabs(profile.UnitsToMm(s.reach));
    if (reachMm <= half + 1e-9)
        return;
    const std::string stitches =
        s.first == s.last ? "stitch " + std::to_string(s.first)
                          : "stitches " + std::to_string(s.first) + "-" + std::to_string(s.last);
    report(Note(kWholeDesign, "the borer holes of " + stitches + " reach " +
                                  MillimetreText(reachMm) + (s.reach > 0 ? " right" : " left") +
                                  " of the needle, beyond its own repeat of " +
                                  MillimetreText(half) + " each side"));
}

void checkBorerSections(const Design& design, const MachineProfile& profile, const NeedleRow& row,
                        const FindingSink& report) {
    const double half = row.ClosestMm() / 2;
    if (half <= 0)
        return;
    Section section;
    bool open = false;
    forEachNeedlePoint(design, kDefaultFloatLimit, [&](const NeedlePoint& p) {
        if (p.kind != NeedleKind::Hole)
            return;
        if (p.line != LineKind::Borer) {
            if (open)
                borerNote(section, profile, half, report);
            section = {p.index, p.index, p.point.x};
            open = true;
        }
        section.last = p.index;
        if (std::abs(p.point.x) > std::abs(section.reach))
            section.reach = p.point.x;
    });
    if (open)
        borerNote(section, profile, half, report);
}

} // namespace

FloatFigures FloatsOf(const NeedleFigures& figures, double floatLimit) {
    FloatFigures f;
    f.limitMm = floatLimit * kMillimetresPerUnit;
    f.count = figures.total.travelLines;
    f.longestMm = figures.total.longestTravel * kMillimetresPerUnit;
    f.totalMm = figures.total.travelLength * kMillimetresPerUnit;
    f.acrossTrims = figures.total.trims;
    return f;
}

nlohmann::ordered_json FloatsJson(const FloatFigures& floats) {
    return {{"longerThanMm", RoundedMm(floats.limitMm)},
            {"count", floats.count},
            {"longestMm", RoundedMm(floats.longestMm)},
            {"totalMm", RoundedMm(floats.totalMm)},
            {"acrossTrims", floats.acrossTrims}};
}

std::string FloatsText(const FloatFigures& f) {
    if (!f.count)
        return "none longer than " + tenths(f.limitMm);
    return std::to_string(f.count) + " longer than " + tenths(f.limitMm) + acrossTrims(f) +
           ", up to " + tenths(f.longestMm) + ", " + tenths(f.totalMm) +
           " in all, to be cut by hand";
}

FitSummary CheckFit(const Design& design, const MachineFit& fit, const FindingSink& report) {
    const MachineProfile& profile = fit.profile;
    const NeedleFigures e = MeasureNeedlePoints(design, fit.floatLimit);
    FitSummary summary;
    summary.floats = FloatsOf(e, fit.floatLimit);
    if (e.needlePoints == 0)
        return summary;
    if (fit.machine) {
        summary.remedy = FindRemedy(e, profile, fit.row);
        checkOverlap(design, profile, fit.row, e, report);
        checkTravel(profile.UnitsToMm(e.maxX - e.minX), profile.frameTravelXMm, "wide", "x",
                    report);
        checkTravel(profile.UnitsToMm(e.maxY - e.minY), profile.frameTravelYMm, "tall", "y",
                    report);
        ReportRemedy(summary.remedy, profile, report);
        checkStitchLengths(design, profile, fit.floatLimit, report);
    }
    noteFloats(design, summary.floats, fit.floatLimit, report);
    if (fit.machine)
        checkBorerSections(design, profile, fit.row, report);
    return summary;
}

bool PrepareFit(const MachineArgs& args, MachineFit& fit, Failure& failure) {
    if (!ResolveProfile(args, fit.profile, failure))
        return false;
    return ResolveNeedleRow(args, fit.profile, fit.row, failure);
}

std::optional<FitSummary> ReportFit(const std::string& file, const MachineFit& fit,
                                    const FindingSink& report) {
    Design design;
    std::string error;
    if (LoadDesign(FilePath(file), DesignOptions(), design, error))
        return CheckFit(design, fit, report);
    return std::nullopt;
}
