#ifndef SCHIFFLI_TOOLS_PRODUCTION_ESTIMATE_H
#define SCHIFFLI_TOOLS_PRODUCTION_ESTIMATE_H

#include "schiffli/platform/failure.h"
#include "tools/schiffli/machine/fit_check.h"
#include "tools/schiffli/machine/machine_args.h"
#include "tools/schiffli/machine/needle_row.h"
#include "tools/schiffli/model/needle_figures.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>

// The machine a run is estimated for: its profile and how many needles work.
struct ProductionMachine {
    MachineProfile profile;
    std::string profileFile; // empty for the defaults
    std::uint32_t workingNeedles = 0;
    std::string workingFrom; // "pattern 1 of rows.npf", "--working-needles", "every needle"
    NeedleRow row;           // of the options, for what would make a design fit
};

// From the options: the working needles of --needles, --working-needles or
// --repeat, else every needle of the profile; false with the failure when
// they give no machine.
bool PrepareProduction(const MachineArgs& args, ProductionMachine& machine, Failure& failure);

// What a run of the design takes on the machine, from the figures of its
// needle points: every one is a stroke of the machine, every stop costs its
// seconds, and the thread is what lies on the fabric (travel is cut and not
// counted).
struct ProductionEstimate {
    std::uint64_t needlePoints = 0;
    std::uint64_t stops = 0;
    double stitchingSeconds = 0;
    double stopSeconds = 0;
    std::map<int, double> threadMmByColor; // one copy, one needle
    FloatFigures floats;                   // travel: thread cut by hand
    FitRemedy remedy;

    double RunSeconds() const { return stitchingSeconds + stopSeconds; }
    double ThreadMm() const;
};

// figures are those of the float limit, in design units.
ProductionEstimate EstimateProduction(const NeedleFigures& figures, double floatLimit,
                                      const ProductionMachine& machine);

void PrintProduction(std::ostream& out, const ProductionEstimate& estimate,
                     const ProductionMachine& machine);
nlohmann::ordered_json ProductionJson(const ProductionEstimate& estimate,
                                      const ProductionMachine& machine);

// "1 h 02 min 05 s", "7 min 49 s", "12 s".
std::string DurationText(double seconds);

#endif
