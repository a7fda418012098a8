#include "tools/schiffli/machine/fabric_preview.h"

#include "tools/schiffli/machine/fabric_layout.h"
#include "tools/schiffli/machine/needle_runs.h"
#include "tools/schiffli/render/render_draw.h"
#include "tools/schiffli/render/render_footer.h"

#include <cmath>

namespace {

// Font sizes above the design for the needle marks and their numbers.
constexpr double kMarkRoom = 3;

constexpr RenderColor kOverlapColor{0xe0, 0x20, 0x20, 80};
constexpr RenderColor kIdleNeedleColor{0xb4, 0xb4, 0xb4, 255};

double pictureX(const RenderLayout& layout, double offset) {
    return layout.placement.originX + offset * layout.placement.scale;
}

void drawOverlaps(Canvas& canvas, const FabricLayout& fabric, const RenderLayout& layout) {
    const double top = layout.ToY(fabric.bounds.minY);
    const double height = layout.ToY(fabric.bounds.maxY) - top;
    for (const FabricOverlap& o : fabric.overlaps) {
        const double left = pictureX(layout, o.from);
        canvas.Rectangle(ShapeStyle{kOverlapColor}, left, top, pictureX(layout, o.to) - left,
                         height);
    }
}

void tick(Canvas& canvas, double x, double from, double to, const RenderColor& color,
          double width) {
    const PathPoint line[] = {{x, from, true}, {x, to, false}};
    canvas.StrokeLines(LineStyle{color, width}, line, 2);
}

// Every needle of the window light, the working ones dark and numbered where
// their numbers have room.
void drawNeedleMarks(Canvas& canvas, const FabricLayout& fabric, const RenderLayout& layout) {
    const double size = 0.75 * layout.fontSize;
    const double bottom = layout.ToY(fabric.bounds.minY) - 0.3 * layout.fontSize;
    const double top = bottom - (kMarkRoom - 1) * layout.fontSize;
    for (double mark : fabric.needleMarks)
        tick(canvas, pictureX(layout, mark), top + layout.fontSize, bottom, kIdleNeedleColor,
             layout.lineWidth);
    double labelledTo = -1e300;
    for (const FabricCopy& copy : fabric.copies) {
        const double x = pictureX(layout, copy.offset);
        tick(canvas, x, top + 0.6 * layout.fontSize, bottom, kInkColor, 1.5 * layout.lineWidth);
        const std::string number = std::to_string(copy.needle.needle);
        const double half = 0.3 * size * number.size();
        if (x - half < labelledTo)
            continue;
        canvas.Text(x - half, top + 0.3 * layout.fontSize, size, kInkColor, number);
        labelledTo = x + half + 0.5 * size;
    }
}

std::string titleOf(const FabricPreview& preview, const FabricLayout& fabric,
                    const std::string& title) {
    NeedleRunText needles;
    for (const FabricCopy& copy : fabric.copies)
        needles.Add(copy.needle.needle);
    return title + " at needles " + needles.Text() + " (" + preview.row.label + ")";
}

} // namespace

bool PrepareFabric(const MachineArgs& args, std::uint32_t from, std::uint32_t count,
                   FabricPreview& preview, Failure& failure) {
    if (!ResolveProfile(args, preview.profile, failure))
        return false;
    preview.from = from;
    preview.count = count;
    return ResolveNeedleRow(args, preview.profile, preview.row, failure);
}

bool RenderFabric(RenderPictureFunction picture, const Design& design, const FabricPreview& preview,
                  RenderOptions options, PictureFormat format, std::ostream& out,
                  std::string& error) {
    const std::vector<WorkingNeedle> window = preview.row.Window(preview.from, preview.count);
    if (window.empty()) {
        error = "no working needle at or after needle " + std::to_string(preview.from) + " (" +
                preview.row.source + ")";
        return false;
    }
    const NeedleFigures figures = MeasureNeedlePoints(design, options.floatLimit);
    const FabricLayout fabric = LayOutFabric(BoundsOf(figures), window, preview.profile);
    const RenderLayout layout =
        LayoutFor(fabric.bounds, options.width, LegendEntries(figures), kMarkRoom);
    options.title = titleOf(preview, fabric, options.title);
    return picture(layout, options.title, format, out, error, [&](Canvas& canvas) {
        if (options.background.a)
            canvas.Paint(options.background);
        drawOverlaps(canvas, fabric, layout);
        drawNeedleMarks(canvas, fabric, layout);
        for (const FabricCopy& copy : fabric.copies) {
            Placement at = layout.placement;
            at.originX = pictureX(layout, copy.offset);
            DrawNeedlePoints(canvas, design, figures, at, {layout.lineWidth, layout.fontSize},
                             options);
        }
        DrawFooter(canvas, figures, layout, options);
    });
}
