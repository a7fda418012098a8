#ifndef SCHIFFLI_TOOLS_FIT_CHECK_H
#define SCHIFFLI_TOOLS_FIT_CHECK_H

#include "tools/schiffli/formats/design.h"
#include "tools/schiffli/examine/finding.h"
#include "tools/schiffli/machine/machine_profile.h"
#include "tools/schiffli/machine/needle_row.h"

// How the design fits the machine, every finding about the whole design.
// Problems: wider than the distance between the closest working needles (the
// copies overlap), wider or taller than the frame travels, stitches longer
// than the machine takes. Notes: borer sections that reach beyond the
// needle's own repeat, the strip of the closest distance centred on the
// needle (design x = 0).
void CheckFit(const Design& design, const MachineProfile& profile, const NeedleRow& row,
              const FindingSink& report);

// What check needs to know of the machine: the profile and the working needles.
struct MachineFit {
    MachineProfile profile;
    NeedleRow row;
};

// From the options; false with the failure when they give no machine.
bool PrepareFit(const MachineArgs& args, MachineFit& fit, CommandFailure& failure);
// The same, reporting the failure: kExitOk, or its exit code.
int PrepareFit(const MachineArgs& args, MachineFit& fit);

// Loads the design and reports how it fits. A design that does not load is
// left to the file's own check, which says why.
void ReportFit(const std::string& file, const MachineFit& fit, const FindingSink& report);

#endif
