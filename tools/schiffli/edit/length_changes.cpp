#include "tools/schiffli/edit/length_changes.h"

#include "schiffli/codec/long_move.h"
#include "tools/schiffli/machine/needle_repeat.h"
#include "tools/schiffli/machine/needle_runs.h"
#include "tools/schiffli/model/needle_points.h"

#include <algorithm>

namespace {

// Stitch numbers named in a warning; the rest are counted.
constexpr int kNamedStitches = 20;

struct Crossing {
    int count = 0;
    double extreme = 0;
    NeedleRunText named;
    int namedCount = 0;

    void Add(int index, double length, bool longer) {
        extreme = count == 0 ? length
                  : longer   ? std::max(extreme, length)
                             : std::min(extreme, length);
        ++count;
        if (namedCount++ < kNamedStitches)
            named.Add(std::uint32_t(index));
    }
    std::string Stitches() {
        return (count == 1 ? "stitch " : "stitches ") + named.Text() +
               (count > kNamedStitches ? ",..." : "");
    }
};

std::string counted(int n) {
    return std::to_string(n) + (n == 1 ? " stitch" : " stitches");
}

} // namespace

std::vector<std::string> LengthChanges(const Design& before, const Design& edited,
                                       const StitchLimits& limits) {
    const double longest = limits.longestMm / limits.unitMm;
    Crossing longer, shorter;
    NeedlePointWalk was(before), is(edited);
    for (NeedlePoint a, b; was.Next(a) && is.Next(b);) {
        if (b.kind != NeedleKind::Stitch || b.line != LineKind::Stitched)
            continue;
        const double from = a.LineLength(), to = b.LineLength();
        if (TooLongForMachine(to, longest) && !TooLongForMachine(from, longest))
            longer.Add(b.index, to, true);
        if (to <= limits.minStitch && from > limits.minStitch)
            shorter.Add(b.index, to, false);
    }
    std::vector<std::string> lines;
    if (longer.count)
        lines.push_back("the edit makes " + counted(longer.count) + " longer than the " +
                        MillimetreText(limits.longestMm) + " the machine takes, up to " +
                        MillimetreText(longer.extreme * limits.unitMm) + ": " + longer.Stitches());
    if (shorter.count)
        lines.push_back("the edit makes " + counted(shorter.count) +
                        " no longer than MIN_STITCH (" + std::to_string(limits.minStitch) +
                        (limits.minStitch == 1 ? " unit" : " units") +
                        "), which T15 leaves out: " + shorter.Stitches());
    return lines;
}
