#include "tools/schiffli/machine/production_estimate.h"

#include "tools/schiffli/machine/needle_row.h"
#include "tools/schiffli/printable.h"

#include <cmath>
#include <cstdio>
#include <iomanip>
#include <ostream>

namespace {

std::string metres(double mm) {
    char text[48];
    std::snprintf(text, sizeof text, "%.2f m", mm / 1000);
    return text;
}

double roundedTo(double value, double perUnit) {
    return std::round(value * perUnit) / perUnit;
}

void line(std::ostream& out, const std::string& label, const std::string& value) {
    out << std::left << std::setw(16) << label << ' ' << Printable(value) << '\n';
}

std::string threadText(double perNeedleMm, std::uint32_t needles) {
    return metres(perNeedleMm) + " per needle, " + metres(perNeedleMm * needles) + " for the row";
}

std::string numberText(double v) {
    char text[48];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

} // namespace

bool PrepareProduction(const MachineArgs& args, ProductionMachine& machine, Failure& failure) {
    if (!ResolveProfile(args, machine.profile, failure))
        return false;
    machine.profileFile = args.profile;
    if (!ResolveNeedleRow(args, machine.profile, machine.row, failure))
        return false;
    machine.workingNeedles = args.workingNeedles ? args.workingNeedles : machine.row.count;
    machine.workingFrom = args.workingNeedles ? "--working-needles" : machine.row.source;
    return true;
}

double ProductionEstimate::ThreadMm() const {
    double all = 0;
    for (const auto& [color, mm] : threadMmByColor)
        all += mm;
    return all;
}

ProductionEstimate EstimateProduction(const NeedleFigures& figures, double floatLimit,
                                      const ProductionMachine& machine) {
    ProductionEstimate e;
    e.needlePoints = std::uint64_t(figures.needlePoints);
    e.stops = std::uint64_t(figures.stops);
    for (const auto& [color, thread] : figures.byColor)
        if (thread.threadLength > 0)
            e.threadMmByColor[color] = machine.profile.UnitsToMm(thread.threadLength);
    e.stitchingSeconds = 60.0 * e.needlePoints / machine.profile.stitchesPerMinute;
    e.stopSeconds = e.stops * machine.profile.secondsPerStop;
    e.floats = FloatsOf(figures, floatLimit);
    e.remedy = FindRemedy(figures, machine.profile, machine.row);
    return e;
}

std::string DurationText(double seconds) {
    const long long total = std::llround(seconds);
    const long long h = total / 3600, min = total / 60 % 60, s = total % 60;
    char text[64];
    if (h)
        std::snprintf(text, sizeof text, "%lld h %02lld min %02lld s", h, min, s);
    else if (min)
        std::snprintf(text, sizeof text, "%lld min %02lld s", min, s);
    else
        std::snprintf(text, sizeof text, "%lld s", s);
    return text;
}

void PrintProduction(std::ostream& out, const ProductionEstimate& e, const ProductionMachine& m) {
    const MachineProfile& p = m.profile;
    std::string machine = m.profileFile.empty() ? "built-in defaults" : m.profileFile;
    if (!p.name.empty())
        machine += " (" + p.name + ")";
    line(out, "machine", machine);
    line(out, "working needles", std::to_string(m.workingNeedles) + " (" + m.workingFrom + ")");
    line(out, "run time",
         DurationText(e.RunSeconds()) + ": " + std::to_string(e.needlePoints) +
             " needle points at " + numberText(p.stitchesPerMinute) + " per minute, " +
             std::to_string(e.stops) + (e.stops == 1 ? " stop" : " stops") + " of " +
             numberText(p.secondsPerStop) + " s");
    line(out, "thread", threadText(e.ThreadMm(), m.workingNeedles));
    for (const auto& [color, mm] : e.threadMmByColor)
        line(out, "  colour " + std::to_string(color), threadText(mm, m.workingNeedles));
    line(out, "floats", FloatsText(e.floats));
    ReportRemedy(e.remedy, p, [&out](const Finding& f) { line(out, "to fit", f.message); });
}

nlohmann::ordered_json ProductionJson(const ProductionEstimate& e, const ProductionMachine& m) {
    nlohmann::ordered_json colors = nlohmann::ordered_json::array();
    for (const auto& [color, mm] : e.threadMmByColor)
        colors.push_back({{"color", color},
                          {"perNeedleM", roundedTo(mm / 1000, 100)},
                          {"forRowM", roundedTo(mm * m.workingNeedles / 1000, 100)}});
    return {{"machine", m.profile.name},
            {"profile", m.profileFile},
            {"workingNeedles", m.workingNeedles},
            {"workingFrom", m.workingFrom},
            {"needlePoints", e.needlePoints},
            {"stops", e.stops},
            {"stitchingSeconds", roundedTo(e.stitchingSeconds, 10)},
            {"stopSeconds", roundedTo(e.stopSeconds, 10)},
            {"runSeconds", roundedTo(e.RunSeconds(), 10)},
            {"threadPerNeedleM", roundedTo(e.ThreadMm() / 1000, 100)},
            {"threadForRowM", roundedTo(e.ThreadMm() * m.workingNeedles / 1000, 100)},
            {"colors", colors},
            {"floats", FloatsJson(e.floats)},
            {"remedy", RemedyJson(e.remedy, m.profile)}};
}
