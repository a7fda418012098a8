#ifndef SCHIFFLI_TOOLS_FIT_CHECK_H
#define SCHIFFLI_TOOLS_FIT_CHECK_H

#include "tools/schiffli/formats/design.h"
#include "tools/schiffli/formats/finding.h"
#include "tools/schiffli/machine/fit_remedy.h"
#include "tools/schiffli/machine/machine_profile.h"
#include "tools/schiffli/machine/needle_row.h"
#include "tools/schiffli/model/needle_points.h"

#include <optional>

// What check needs to know of the machine: the profile and the working
// needles, and the float limit in design units. Without a machine, only the
// floats are looked at.
struct MachineFit {
    MachineProfile profile;
    NeedleRow row;
    double floatLimit = kDefaultFloatLimit;
    bool machine = true;
};

// The lines longer than the float limit, in mm: thread the operator cuts by
// hand after the run.
struct FloatFigures {
    double limitMm = 0;
    int count = 0;
    double longestMm = 0;
    double totalMm = 0;
    int acrossTrims = 0; // of any length: a trim the machine cannot make
};
FloatFigures FloatsOf(const NeedleFigures& figures, double floatLimit);
nlohmann::ordered_json FloatsJson(const FloatFigures& floats);
// "3 longer than 20.0 mm, up to 41.3 mm, 98.2 mm in all, to be cut by hand"
// ("longer than 20.0 mm or across a trim" when trims are among them) or
// "none longer than 20.0 mm".
std::string FloatsText(const FloatFigures& floats);

// What a fit check finds beside its findings.
struct FitSummary {
    FloatFigures floats;
    FitRemedy remedy;
};

// How the design fits the machine, every finding about the whole design.
// Problems: wider than the distance between the closest working needles (the
// copies overlap), wider or taller than the frame travels, stitches longer
// than the machine takes. Notes: the floats; what would make it fit, after
// the problem it mends; borer sections that reach beyond the needle's own
// repeat, the strip of the closest distance centred on the needle (design
// x = 0).
FitSummary CheckFit(const Design& design, const MachineFit& fit, const FindingSink& report);

// From the options; false with the failure when they give no machine.
bool PrepareFit(const MachineArgs& args, MachineFit& fit, Failure& failure);

// Loads the design and reports how it fits. A design that does not load is
// left to the file's own check, which says why: nothing then.
std::optional<FitSummary> ReportFit(const std::string& file, const MachineFit& fit,
                                    const FindingSink& report);

#endif
