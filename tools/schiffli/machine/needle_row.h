#ifndef SCHIFFLI_TOOLS_NEEDLE_ROW_H
#define SCHIFFLI_TOOLS_NEEDLE_ROW_H

#include "schiffli/platform/failure.h"
#include "tools/schiffli/machine/machine_args.h"
#include "tools/schiffli/machine/needle_repeat.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One working needle of the row: its number and its distance from needle 0.
struct WorkingNeedle {
    std::uint32_t needle = 0;
    double mm = 0;
};

// The needles of the machine that stitch a copy of the design each: those of
// a needle pattern, every needle n/4 apart (--repeat), or every needle of the
// profile.
struct NeedleRow {
    std::string source; // "pattern 1 of rows.npf", "--repeat 8/4", "every needle"
    std::string label;  // short, for captions: "rows.npf:1", "8/4", "every needle"
    double gaugeMm = kFourQuartersMm;
    std::optional<TevSaurerNeedlesPattern> pattern;
    double spacingMm = 0;    // without a pattern: between neighbouring working needles
    std::uint32_t count = 0; // working needles within the machine's row

    // The closest distance between neighbouring working needles; 0 when
    // fewer than two work.
    double ClosestMm() const;
    // "54.14 mm (8/4) between working needles 0 and 2": the closest
    // neighbours, whose needles a pattern names.
    std::string ClosestText() const;
    // Up to n working needles from needle `from` on, in order.
    std::vector<WorkingNeedle> Window(std::uint32_t from, std::uint32_t n) const;
};

// The row that --needles FILE[:INDEX] or --repeat n/4 give, or every needle
// of the profile without them; false with the failure when they give none.
bool ResolveNeedleRow(const MachineArgs& args, const MachineProfile& profile, NeedleRow& row,
                      Failure& failure);

#endif
