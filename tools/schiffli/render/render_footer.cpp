#include "tools/schiffli/render/render_footer.h"

#include "tools/schiffli/render/render_caption.h"
#include "tools/schiffli/render/render_palette.h"

#include <cstdio>
#include <string>

namespace {

void DrawScaleBar(Canvas& canvas, const RenderLayout& l) {
    const ScaleBar bar = ScaleBarFor(l);
    const double y = l.footerTop + 0.8 * l.fontSize;
    const double tick = 0.3 * l.fontSize;
    const PathPoint points[] = {{l.margin, y - tick, true},
                                {l.margin, y, false},
                                {l.margin + bar.pixels, y, false},
                                {l.margin + bar.pixels, y - tick, false}};
    canvas.StrokeLines({kInkColor, l.lineWidth}, points, 4);
    char label[32];
    std::snprintf(label, sizeof label, "%g mm", bar.millimetres);
    canvas.Text(l.margin + bar.pixels + 0.5 * l.fontSize, y, 0.8 * l.fontSize, kInkColor, label);
}

void DrawLegend(Canvas& canvas, const NeedleFigures& figures, const RenderLayout& l,
                const RenderOptions& options) {
    const double size = 0.8 * l.fontSize;
    int entry = 0;
    for (const auto& [color, thread] : figures.byColor) {
        if (thread.stitches == 0)
            continue;
        const int row = entry / l.legendColumns, column = entry % l.legendColumns;
        ++entry;
        const double x = l.margin + column * l.legendColumnWidth;
        const double baseline = l.legendTop + (row + 1) * 1.5 * size - 0.4 * size;
        const PictureSpot swatch{x + size / 2, baseline - size / 2 + 0.1 * size};
        canvas.Squares({PaletteColor(options.palette, color), kInkColor, 0.5}, &swatch, 1,
                       size / 2);
        canvas.Text(x + 1.5 * size, baseline, size, kInkColor,
                    std::to_string(color) + ": " + std::to_string(thread.stitches));
    }
}

} // namespace

int LegendEntries(const NeedleFigures& figures) {
    int n = 0;
    for (const auto& entry : figures.byColor)
        n += entry.second.stitches > 0;
    return n;
}

void DrawFooter(Canvas& canvas, const NeedleFigures& figures, const RenderLayout& layout,
                const RenderOptions& options) {
    DrawScaleBar(canvas, layout);
    canvas.Text(layout.margin, layout.footerTop + 2.6 * layout.fontSize, layout.fontSize, kInkColor,
                Caption(options.title, figures));
    DrawLegend(canvas, figures, layout, options);
}
