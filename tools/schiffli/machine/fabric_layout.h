#ifndef SCHIFFLI_TOOLS_FABRIC_LAYOUT_H
#define SCHIFFLI_TOOLS_FABRIC_LAYOUT_H

#include "tools/schiffli/machine/machine_profile.h"
#include "tools/schiffli/machine/needle_row.h"
#include "tools/schiffli/render/render_layout.h"

#include <vector>

// Where the copies of a design lie on the fabric, in design units, with the
// first working needle of the window at x = 0: each copy has its design
// point (0, 0) at its needle.
struct FabricCopy {
    WorkingNeedle needle;
    double offset = 0; // of its design x = 0
};

// An x range, in design units, where two neighbouring copies overlap.
struct FabricOverlap {
    double from = 0, to = 0;
};

struct FabricLayout {
    std::vector<FabricCopy> copies;
    std::vector<FabricOverlap> overlaps;
    // Every needle position from the first working needle of the window to
    // the last, working or not, as offsets.
    std::vector<double> needleMarks;
    // Around every copy and every needle mark.
    DesignBounds bounds;
};

// window is not empty.
FabricLayout LayOutFabric(const DesignBounds& design, const std::vector<WorkingNeedle>& window,
                          const MachineProfile& profile);

#endif
