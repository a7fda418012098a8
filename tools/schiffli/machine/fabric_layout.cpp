#include "tools/schiffli/machine/fabric_layout.h"

#include <algorithm>
#include <cmath>

FabricLayout LayOutFabric(const DesignBounds& design, const std::vector<WorkingNeedle>& window,
                          const MachineProfile& profile) {
    FabricLayout f;
    const double first = window.front().mm;
    for (const WorkingNeedle& needle : window)
        f.copies.push_back({needle, profile.MmToUnits(needle.mm - first)});
    for (std::size_t i = 1; i < f.copies.size(); ++i) {
        const double from = design.minX + f.copies[i].offset;
        const double to = design.maxX + f.copies[i - 1].offset;
        if (to > from)
            f.overlaps.push_back({from, to});
    }
    const double gauge = profile.MmToUnits(profile.needleGaugeMm);
    const double last = f.copies.back().offset;
    const long marks = long(std::floor(last / gauge + 1e-6));
    for (long k = 0; k <= marks; ++k)
        f.needleMarks.push_back(k * gauge);
    f.bounds.minX = int(std::floor(std::min<double>(design.minX, 0)));
    f.bounds.maxX = int(std::ceil(std::max<double>(design.maxX, 0) + last));
    f.bounds.minY = design.minY;
    f.bounds.maxY = design.maxY;
    return f;
}
