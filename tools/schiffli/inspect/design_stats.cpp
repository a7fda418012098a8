#include "tools/schiffli/inspect/design_stats.h"

#include <algorithm>
#include <cmath>

namespace {

void countType(DesignStats& stats, unsigned char type) {
    switch (type) {
    case kStitchNormal:
        ++stats.normal;
        break;
    case kStitchJump:
        ++stats.jumps;
        break;
    case kStitchStopColor:
        ++stats.colorStops;
        break;
    case kStitchStop:
        ++stats.stops;
        break;
    case kStitchCommand4:
    case kStitchCommand6:
        ++stats.commands;
        break;
    case kStitchBorerOn:
        ++stats.borerOn;
        break;
    case kStitchBorerOff:
        ++stats.borerOff;
        break;
    default:
        ++stats.other;
        break;
    }
}

} // namespace

DesignStats ComputeStats(const Design& design) {
    DesignStats stats;
    stats.total = design.length();
    for (int i = 0; i < design.length(); ++i) {
        const TevStitch& s = design[i];
        const TevCoord<short>& p = s.getPoint();
        countType(stats, s.getFlags());
        stats.minX = i ? std::min<int>(stats.minX, p.x) : p.x;
        stats.minY = i ? std::min<int>(stats.minY, p.y) : p.y;
        stats.maxX = i ? std::max<int>(stats.maxX, p.x) : p.x;
        stats.maxY = i ? std::max<int>(stats.maxY, p.y) : p.y;
        if (s.getFlags() != kStitchNormal)
            continue;
        ++stats.stitchesPerColor[s.getColor()];
        if (i == 0)
            continue;
        const TevCoord<short>& q = design[i - 1].getPoint();
        const double length = std::hypot(double(p.x) - q.x, double(p.y) - q.y);
        stats.threadLength += length;
        stats.longestStitch = std::max(stats.longestStitch, length);
    }
    return stats;
}
