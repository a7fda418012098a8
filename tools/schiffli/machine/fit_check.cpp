#include "tools/schiffli/machine/fit_check.h"

#include "tools/schiffli/commands/commands.h"
#include "tools/schiffli/formats/design_io.h"
#include "tools/schiffli/machine/needle_repeat.h"
#include "tools/schiffli/machine/needle_runs.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Stitch numbers listed in a finding; more are counted, not listed.
constexpr std::size_t kListedRuns = 8;

// Where the needle goes down: everything but the moves made without it.
bool needlePoint(const TevStitch& s) {
    return s.getFlags() != kStitchJump;
}

struct Extent {
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    bool any = false;
};

Extent extentOf(const Design& design) {
    Extent e;
    for (int i = 0; i < design.length(); ++i) {
        if (!needlePoint(design[i]))
            continue;
        const TevCoord<short>& p = design[i].getPoint();
        e.minX = e.any ? std::min<int>(e.minX, p.x) : p.x;
        e.maxX = e.any ? std::max<int>(e.maxX, p.x) : p.x;
        e.minY = e.any ? std::min<int>(e.minY, p.y) : p.y;
        e.maxY = e.any ? std::max<int>(e.maxY, p.y) : p.y;
        e.any = true;
    }
    return e;
}

// The numbers of the stitches for which pick holds, as runs, the first few.
std::string stitchRuns(const Design& design, const std::function<bool(int)>& pick) {
    NeedleRunText runs;
    for (int i = 0; i < design.length(); ++i)
        if (pick(i))
            runs.Add(std::uint32_t(i));
    std::string text = runs.Text();
    std::size_t cut = 0;
    for (std::size_t items = 0; cut != std::string::npos && items < kListedRuns; ++items)
        cut = text.find(',', cut + (items ? 1 : 0));
    return cut == std::string::npos ? text : text.substr(0, cut) + ",...";
}

void problem(const FindingSink& report, const std::string& message) {
    report({kWholeDesign, message, FindingLevel::kProblem});
}

void checkOverlap(const Design& design, const MachineProfile& profile, const NeedleRow& row,
                  const Extent& e, const FindingSink& report) {
    const double repeat = row.ClosestMm();
    const double width = profile.UnitsToMm(e.maxX - e.minX);
    if (repeat <= 0 || width <= repeat + 1e-9)
        return;
    const double repeatUnits = profile.MmToUnits(repeat);
    const auto x = [&design](int i) { return double(design[i].getPoint().x); };
    const std::string right = stitchRuns(design, [&](int i) {
        return needlePoint(design[i]) && x(i) > e.minX + repeatUnits;
    });
    const std::string left = stitchRuns(design, [&](int i) {
        return needlePoint(design[i]) && x(i) < e.maxX - repeatUnits;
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

double stitchLength(const Design& design, int i) {
    const TevCoord<short>& p = design[i].getPoint();
    const TevCoord<short>& q = design[i - 1].getPoint();
    return std::hypot(double(p.x) - q.x, double(p.y) - q.y);
}

void checkStitchLengths(const Design& design, const MachineProfile& profile,
                        const FindingSink& report) {
    const double limit = profile.MmToUnits(profile.longestStitchMm);
    const auto tooLong = [&](int i) {
        return i > 0 && design[i].getFlags() == kStitchNormal && stitchLength(design, i) > limit;
    };
    double longest = 0;
    int count = 0;
    for (int i = 1; i < design.length(); ++i)
        if (tooLong(i)) {
            ++count;
            longest = std::max(longest, stitchLength(design, i));
        }
    if (count)
        problem(report, std::to_string(count) + (count == 1 ? " stitch is" : " stitches are") +
                            " longer than the " + MillimetreText(profile.longestStitchMm) +
                            " the machine takes, up to " +
                            MillimetreText(profile.UnitsToMm(longest)) + ": stitches " +
                            stitchRuns(design, tooLong));
}

// The stitch that ends the borer section opened at `on`: its borer-off
// stitch, or the last one before the next section or the end.
int sectionEnd(const Design& design, int on) {
    int end = on + 1;
    while (end < design.length() && design[end].getFlags() != kStitchBorerOff &&
           design[end].getFlags() != kStitchBorerOn)
        ++end;
    return end < design.length() && design[end].getFlags() == kStitchBorerOff ? end : end - 1;
}

void checkBorerSections(const Design& design, const MachineProfile& profile, const NeedleRow& row,
                        const FindingSink& report) {
    const double half = row.ClosestMm() / 2;
    if (half <= 0)
        return;
    for (int on = 0; on < design.length(); ++on) {
        if (design[on].getFlags() != kStitchBorerOn)
            continue;
        const int off = sectionEnd(design, on);
        int reach = 0;
        for (int i = on; i <= off; ++i)
            if (needlePoint(design[i]) && std::abs(design[i].getPoint().x) > std::abs(reach))
                reach = design[i].getPoint().x;
        const double reachMm = std::fabs(profile.UnitsToMm(reach));
        if (reachMm > half + 1e-9)
            report(Note(kWholeDesign, "the borer section of stitches " + std::to_string(on) + "-" +
                                          std::to_string(off) + " reaches " +
                                          MillimetreText(reachMm) + (reach > 0 ? " right" : " left") +
                                          " of the needle, beyond its own repeat of " +
                                          MillimetreText(half) + " each side"));
        on = off;
    }
}

} // namespace

void CheckFit(const Design& design, const MachineProfile& profile, const NeedleRow& row,
              const FindingSink& report) {
    const Extent e = extentOf(design);
    if (!e.any)
        return;
    checkOverlap(design, profile, row, e, report);
    checkTravel(profile.UnitsToMm(e.maxX - e.minX), profile.frameTravelXMm, "wide", "x", report);
    checkTravel(profile.UnitsToMm(e.maxY - e.minY), profile.frameTravelYMm, "tall", "y", report);
    checkStitchLengths(design, profile, report);
    checkBorerSections(design, profile, row, report);
}

int PrepareFit(const MachineArgs& args, MachineFit& fit) {
    std::string error;
    if (!ResolveProfile(args, fit.profile, error))
        return ReportFailure(error);
    return ResolveNeedleRow(args, fit.profile, fit.row);
}

void ReportFit(const std::string& file, const MachineFit& fit, const FindingSink& report) {
    Design design;
    std::string error;
    if (LoadDesign(file, DesignOptions(), design, error))
        CheckFit(design, fit.profile, fit.row, report);
}
