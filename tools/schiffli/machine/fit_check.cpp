#include "tools/schiffli/machine/fit_check.h"

#include "tools/schiffli/commands/commands.h"
#include "tools/schiffli/formats/design_io.h"
#include "tools/schiffli/machine/needle_repeat.h"
#include "tools/schiffli/machine/needle_runs.h"
#include "tools/schiffli/model/needle_figures.h"
#include "tools/schiffli/platform_files.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Stitch numbers listed in a finding; the rest are left out.
constexpr std::size_t kListedRuns = 8;

using PointVisit = std::function<void(const NeedlePoint&)>;

void forEachNeedlePoint(const Design& design, const PointVisit& visit) {
    NeedlePointWalk walk(design);
    for (NeedlePoint p; walk.Next(p);)
        visit(p);
}

// The stitch numbers of the needle points that pick takes, as runs, the
// first few.
std::string stitchRuns(const Design& design, const std::function<bool(const NeedlePoint&)>& pick) {
    NeedleRunText runs;
    forEachNeedlePoint(design, [&](const NeedlePoint& p) {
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
    const std::string right =
        stitchRuns(design, [&](const NeedlePoint& p) { return p.point.x > e.minX + repeatUnits; });
    const std::string left =
        stitchRuns(design, [&](const NeedlePoint& p) { return p.point.x < e.maxX - repeatUnits; });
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
void checkStitchLengths(const Design& design, const MachineProfile& profile,
                        const FindingSink& report) {
    const double limit = profile.MmToUnits(profile.longestStitchMm);
    const auto tooLong = [limit](const NeedlePoint& p) {
        return p.line == LineKind::Stitched && p.LineLength() > limit;
    };
    double longest = 0;
    int count = 0;
    forEachNeedlePoint(design, [&](const NeedlePoint& p) {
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
                            stitchRuns(design, tooLong));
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
    const std::string stitches = s.first == s.last ? "stitch " + std::to_string(s.first)
                                                   : "stitches " + std::to_string(s.first) + "-" +
                                                         std::to_string(s.last);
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
    forEachNeedlePoint(design, [&](const NeedlePoint& p) {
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

void CheckFit(const Design& design, const MachineProfile& profile, const NeedleRow& row,
              const FindingSink& report) {
    const NeedleFigures e = MeasureNeedlePoints(design);
    if (e.needlePoints == 0)
        return;
    checkOverlap(design, profile, row, e, report);
    checkTravel(profile.UnitsToMm(e.maxX - e.minX), profile.frameTravelXMm, "wide", "x", report);
    checkTravel(profile.UnitsToMm(e.maxY - e.minY), profile.frameTravelYMm, "tall", "y", report);
    checkStitchLengths(design, profile, report);
    checkBorerSections(design, profile, row, report);
}

bool PrepareFit(const MachineArgs& args, MachineFit& fit, CommandFailure& failure) {
    std::string error;
    if (!ResolveProfile(args, fit.profile, error)) {
        failure = CommandFailure{error, false};
        return false;
    }
    return ResolveNeedleRow(args, fit.profile, fit.row, failure);
}

int PrepareFit(const MachineArgs& args, MachineFit& fit) {
    CommandFailure failure;
    return PrepareFit(args, fit, failure) ? kExitOk : ReportCommandFailure(failure);
}

void ReportFit(const std::string& file, const MachineFit& fit, const FindingSink& report) {
    Design design;
    std::string error;
    if (LoadDesign(FilePath(file), DesignOptions(), design, error))
        CheckFit(design, fit.profile, fit.row, report);
}
