#include "tools/schiffli/model/needle_figures.h"

#include <algorithm>
#include <array>

namespace {

void AddLine(ThreadFigures& f, const NeedlePoint& p, double length) {
    if (p.line == LineKind::Stitched) {
        ++f.stitchedLines;
        f.threadLength += length;
        f.longestStitch = std::max(f.longestStitch, length);
    } else {
        ++f.travelLines;
        f.travelLength += length;
    }
}

void Extend(NeedleFigures& f, const TevCoord<short>& p) {
    const bool first = f.needlePoints == 1;
    f.minX = first ? p.x : std::min<int>(f.minX, p.x);
    f.minY = first ? p.y : std::min<int>(f.minY, p.y);
    f.maxX = first ? p.x : std::max<int>(f.maxX, p.x);
    f.maxY = first ? p.y : std::max<int>(f.maxY, p.y);
}

} // namespace

NeedleFigures MeasureNeedlePoints(const Design& design, double floatLimit) {
    NeedleFigures f;
    // Colours are bytes; a map is filled once, at the end.
    std::array<ThreadFigures, 256> byColor{};
    std::array<bool, 256> used{};
    NeedlePointWalk walk(design, floatLimit);
    for (NeedlePoint p; walk.Next(p);) {
        if (++f.needlePoints == 1)
            f.first = p;
        f.last = p;
        Extend(f, p.point);
        if (p.kind == NeedleKind::Stop)
            ++f.stops;
        else if (p.kind == NeedleKind::Hole)
            ++f.holes;
        if (p.kind == NeedleKind::Stitch) {
            ++f.total.stitches;
            ++byColor[p.color].stitches;
            used[p.color] = true;
        }
        if (p.trimStart >= 0) {
            ++f.total.trims;
            ++byColor[p.lineColor].trims;
            used[p.lineColor] = true;
        }
        // The needle down again where it was makes no line.
        if (IsThread(p.line) && p.from != p.point) {
            const double length = p.LineLength();
            AddLine(f.total, p, length);
            AddLine(byColor[p.lineColor], p, length);
            used[p.lineColor] = true;
        }
    }
    for (int c = 0; c < 256; ++c)
        if (used[std::size_t(c)])
            f.byColor[c] = byColor[std::size_t(c)];
    return f;
}
