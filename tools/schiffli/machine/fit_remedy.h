#ifndef SCHIFFLI_TOOLS_FIT_REMEDY_H
#define SCHIFFLI_TOOLS_FIT_REMEDY_H

#include "tools/schiffli/formats/finding.h"
#include "tools/schiffli/machine/machine_profile.h"
#include "tools/schiffli/machine/needle_row.h"
#include "tools/schiffli/model/needle_figures.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

// A design wider than its repeat: the smallest repeat of the machine it
// fits, and the scale at which it fits the one asked for.
struct RepeatRemedy {
    std::string asked; // "8/4", or "54.14 mm" for a pattern of no whole quarters
    double askedMm = 0;
    std::uint32_t fitsFromNeedles = 0; // 0 when no repeat within the row fits
    double fitsFromMm = 0;
    int scalePercent = 0; // the largest whole percent that fits the asked repeat
};

// What would make a design fit that does not; each part only when needed.
struct FitRemedy {
    std::optional<RepeatRemedy> repeat;
    std::optional<int> frameTravelPercent; // the scale that fits the frame travel
};

FitRemedy FindRemedy(const NeedleFigures& figures, const MachineProfile& profile,
                     const NeedleRow& row);

// A note for each part: "the design fits from 28/4, 189.49 mm; at 8/4:
// scaled to 31 %".
void ReportRemedy(const FitRemedy& remedy, const MachineProfile& profile,
                  const FindingSink& report);

// {"repeat": {...} or null, "frameTravel": {...} or null}.
nlohmann::ordered_json RemedyJson(const FitRemedy& remedy, const MachineProfile& profile);

#endif
