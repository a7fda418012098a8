#include "tools/schiffli/machine/fit_remedy.h"

#include "tools/schiffli/machine/needle_repeat.h"

#include <algorithm>
#include <cmath>

namespace {

// So that a design exactly as wide as its room counts as fitting.
constexpr double kSlack = 1e-9;

// The largest whole percent at which extent keeps within room.
int fittingPercent(double extent, double room) {
    return int(std::floor(100 * room / extent + kSlack));
}

std::string repeatName(double mm) {
    const std::string quarters = QuartersLabel(mm);
    return quarters.empty() ? MillimetreText(mm) : quarters;
}

// "28/4, 189.49 mm", or "189.49 mm, every 7th needle" off the quarters.
std::string fitsFromText(const RepeatRemedy& r) {
    const std::string quarters = QuartersLabel(r.fitsFromMm);
    return quarters.empty() ? MillimetreText(r.fitsFromMm) + ", every " +
                                  NeedleOrdinal(r.fitsFromNeedles) + " needle"
                            : quarters + ", " + MillimetreText(r.fitsFromMm);
}

std::optional<RepeatRemedy> repeatRemedy(double widthMm, const MachineProfile& profile,
                                         const NeedleRow& row) {
    const double asked = row.ClosestMm();
    if (asked <= 0 || widthMm <= asked + kSlack)
        return std::nullopt;
    RepeatRemedy r;
    r.askedMm = asked;
    r.asked = repeatName(asked);
    r.scalePercent = fittingPercent(widthMm, asked);
    const double needles = std::ceil(widthMm / profile.needleGaugeMm - kSlack);
    if (needles < profile.needles) {
        r.fitsFromNeedles = std::uint32_t(std::max(needles, 1.0));
        r.fitsFromMm = r.fitsFromNeedles * profile.needleGaugeMm;
    }
    return r;
}

} // namespace

FitRemedy FindRemedy(const NeedleFigures& e, const MachineProfile& profile, const NeedleRow& row) {
    FitRemedy remedy;
    if (e.needlePoints == 0)
        return remedy;
    const double width = profile.UnitsToMm(e.maxX - e.minX);
    const double height = profile.UnitsToMm(e.maxY - e.minY);
    remedy.repeat = repeatRemedy(width, profile, row);
    int percent = 100;
    if (width > profile.frameTravelXMm + kSlack)
        percent = std::min(percent, fittingPercent(width, profile.frameTravelXMm));
    if (height > profile.frameTravelYMm + kSlack)
        percent = std::min(percent, fittingPercent(height, profile.frameTravelYMm));
    if (percent < 100)
        remedy.frameTravelPercent = percent;
    return remedy;
}

void ReportRemedy(const FitRemedy& remedy, const MachineProfile& profile,
                  const FindingSink& report) {
    if (const auto& r = remedy.repeat) {
        const std::string from = r->fitsFromNeedles
                                     ? "fits from " + fitsFromText(*r)
                                     : "is wider than any repeat of the machine's " +
                                           std::to_string(profile.needles) + " needles";
        report(Note(kWholeDesign, "the design " + from + "; at " + r->asked + ": scaled to " +
                                      std::to_string(r->scalePercent) + " %"));
    }
    if (remedy.frameTravelPercent)
        report(Note(kWholeDesign, "the design fits the frame travel of " +
                                      MillimetreText(profile.frameTravelXMm) + " x " +
                                      MillimetreText(profile.frameTravelYMm) + " scaled to " +
                                      std::to_string(*remedy.frameTravelPercent) + " %"));
}

nlohmann::ordered_json RemedyJson(const FitRemedy& remedy, const MachineProfile& profile) {
    nlohmann::ordered_json out = {{"repeat", nullptr}, {"frameTravel", nullptr}};
    if (const auto& r = remedy.repeat) {
        nlohmann::ordered_json repeat = {{"asked", r->asked},
                                         {"askedMm", RoundedMm(r->askedMm)},
                                         {"scalePercent", r->scalePercent},
                                         {"fitsFrom", nullptr},
                                         {"fitsFromMm", nullptr},
                                         {"fitsFromNeedles", nullptr}};
        if (r->fitsFromNeedles) {
            repeat["fitsFrom"] = repeatName(r->fitsFromMm);
            repeat["fitsFromMm"] = RoundedMm(r->fitsFromMm);
            repeat["fitsFromNeedles"] = r->fitsFromNeedles;
        }
        out["repeat"] = repeat;
    }
    if (remedy.frameTravelPercent)
        out["frameTravel"] = {{"xMm", RoundedMm(profile.frameTravelXMm)},
                              {"yMm", RoundedMm(profile.frameTravelYMm)},
                              {"scalePercent", *remedy.frameTravelPercent}};
    return out;
}
