#include "tools/schiffli/examine/design_stats.h"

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
    for (int i = 0; i < design.length(); ++i)
        countType(stats, design[i].getFlags());
    return stats;
}
