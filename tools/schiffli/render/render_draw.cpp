#include "tools/schiffli/render/render_draw.h"

#include "tools/schiffli/model/needle_points.h"
#include "tools/schiffli/render/line_batch.h"
#include "tools/schiffli/render/render_footer.h"

#include <string>
#include <vector>

namespace {

// Calls visit for every needle point of the design.
template <typename Visit>
void ForEachNeedlePoint(const Design& design, const RenderOptions& options, Visit visit) {
    NeedlePointWalk walk(design, options.floatLimit);
    for (NeedlePoint p; walk.Next(p);)
        visit(p);
}

int PaletteSlot(int colorNumber) {
    const int n = colorNumber % kPaletteSize;
    return n < 0 ? n + kPaletteSize : n;
}

void DrawBorerLines(Canvas& canvas, const Design& design, const Placement& placement,
                    const Pen& pen, const RenderOptions& options) {
    LineBatch lines(canvas, placement, {kBorerColor, 5 * pen.lineWidth});
    ForEachNeedlePoint(design, options, [&](const NeedlePoint& p) {
        if (p.line == LineKind::Borer && lines.Add(p.from, p.point))
            lines.Flush();
    });
    lines.Flush();
}

// One path per palette colour, so that stitches of alternating colours do
// not cut every path short; when one is full, all are painted in the order
// their colours came, which keeps the later stitches on top within a few
// hundred pieces.
void DrawThread(Canvas& canvas, const Design& design, const Placement& placement, const Pen& pen,
                const RenderOptions& options) {
    std::vector<LineBatch> batches;
    batches.reserve(kPaletteSize);
    for (int slot = 0; slot < kPaletteSize; ++slot)
        batches.emplace_back(canvas, placement,
                             LineStyle{options.palette[std::size_t(slot)], pen.lineWidth});
    std::vector<int> order;
    bool pending[kPaletteSize] = {};
    auto flushAll = [&] {
        for (int slot : order) {
            batches[std::size_t(slot)].Flush();
            pending[slot] = false;
        }
        order.clear();
    };
    ForEachNeedlePoint(design, options, [&](const NeedlePoint& p) {
        if (p.line != LineKind::Stitched)
            return;
        const int slot = PaletteSlot(p.lineColor);
        if (!pending[slot]) {
            pending[slot] = true;
            order.push_back(slot);
        }
        if (batches[std::size_t(slot)].Add(p.from, p.point))
            flushAll();
    });
    flushAll();
}

void DrawTravel(Canvas& canvas, const Design& design, const Placement& placement, const Pen& pen,
                const RenderOptions& options) {
    LineBatch lines(canvas, placement,
                    {kJumpColor, pen.lineWidth / 2, 3 * pen.lineWidth, 2 * pen.lineWidth});
    ForEachNeedlePoint(design, options, [&](const NeedlePoint& p) {
        if (p.line == LineKind::Travel && lines.Add(p.from, p.point))
            lines.Flush();
    });
    lines.Flush();
}

void DrawHoles(Canvas& canvas, const Design& design, const Placement& placement, const Pen& pen,
               const RenderOptions& options) {
    const ShapeStyle style{{255, 255, 255, 255}, kHoleColor, 0.6 * pen.lineWidth};
    SpotBatch holes(canvas, placement, style, SpotBatch::Shape::Circle, 2 * pen.lineWidth);
    ForEachNeedlePoint(design, options, [&](const NeedlePoint& p) {
        if (p.kind == NeedleKind::Hole)
            holes.Add(p.point);
    });
    holes.Flush();
}

// The first stops as a disc in the new colour with its number beside it;
// the others, which would only cover each other, as small dots.
void DrawStops(Canvas& canvas, const Design& design, const Placement& placement, const Pen& pen,
               const RenderOptions& options) {
    const double radius = 3 * pen.lineWidth;
    std::vector<SpotBatch> dots;
    dots.reserve(kPaletteSize);
    for (int slot = 0; slot < kPaletteSize; ++slot)
        dots.emplace_back(canvas, placement, ShapeStyle{options.palette[std::size_t(slot)]},
                          SpotBatch::Shape::Circle, 1.5 * pen.lineWidth);
    int labelled = 0;
    ForEachNeedlePoint(design, options, [&](const NeedlePoint& p) {
        if (p.kind != NeedleKind::Stop)
            return;
        if (labelled == kMaxStopLabels) {
            dots[std::size_t(PaletteSlot(p.color))].Add(p.point);
            return;
        }
        ++labelled;
        const PictureSpot at{placement.ToX(p.point.x), placement.ToY(p.point.y)};
        const ShapeStyle disc{PaletteColor(options.palette, p.color), kInkColor,
                              0.6 * pen.lineWidth};
        canvas.Circles(disc, &at, 1, radius);
        canvas.Text(at.x + 1.3 * radius, at.y - 1.3 * radius, 0.75 * pen.fontSize, kInkColor,
                    std::to_string(p.color));
    });
    for (SpotBatch& batch : dots)
        batch.Flush();
}

// An open circle where the needle first goes down, a filled square where it
// last does.
void DrawStartAndEnd(Canvas& canvas, const NeedleFigures& figures, const Placement& placement,
                     const Pen& pen) {
    if (figures.needlePoints == 0)
        return;
    const TevCoord<short> first = figures.first.point, last = figures.last.point;
    const PictureSpot start{placement.ToX(first.x), placement.ToY(first.y)};
    const PictureSpot end{placement.ToX(last.x), placement.ToY(last.y)};
    canvas.Squares(ShapeStyle{kInkColor}, &end, 1, 2 * pen.lineWidth);
    canvas.Circles(ShapeStyle{{0, 0, 0, 0}, kInkColor, 0.8 * pen.lineWidth}, &start, 1,
                   3.5 * pen.lineWidth);
}

} // namespace

void DrawNeedlePoints(Canvas& canvas, const Design& design, const NeedleFigures& figures,
                      const Placement& placement, const Pen& pen, const RenderOptions& options) {
    // Each layer walks the design again; those that draw nothing do not.
    if (figures.holes)
        DrawBorerLines(canvas, design, placement, pen, options);
    if (figures.total.stitchedLines)
        DrawThread(canvas, design, placement, pen, options);
    if (options.showJumps && figures.total.travelLines)
        DrawTravel(canvas, design, placement, pen, options);
    if (figures.holes)
        DrawHoles(canvas, design, placement, pen, options);
    if (figures.stops)
        DrawStops(canvas, design, placement, pen, options);
    DrawStartAndEnd(canvas, figures, placement, pen);
}

void DrawDesign(Canvas& canvas, const Design& design, const NeedleFigures& figures,
                const RenderLayout& layout, const RenderOptions& options) {
    if (options.background.a)
        canvas.Paint(options.background);
    DrawNeedlePoints(canvas, design, figures, layout.placement,
                     {layout.lineWidth, layout.fontSize}, options);
    DrawFooter(canvas, figures, layout, options);
}
