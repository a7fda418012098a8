#include "tools/schiffli/render/render_layout.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kUnitsPerMillimetre = 10;

// Tall, narrow designs are scaled down rather than made into endless strips.
constexpr double kMaxAspect = 2;

// A legend entry: a swatch and "255: 1000000" beside it.
constexpr double kLegendColumnEms = 7;
constexpr double kLegendRowEms = 1.5;

} // namespace

DesignBounds MeasureDesign(const Design& design) {
    return BoundsOf(MeasureNeedlePoints(design));
}

DesignBounds BoundsOf(const NeedleFigures& f) {
    return {f.minX, f.minY, f.maxX, f.maxY};
}

RenderLayout LayoutFor(const DesignBounds& bounds, int width, int legendEntries, double topRoom) {
    RenderLayout l;
    l.bounds = bounds;
    l.width = width;
    l.margin = std::max(12.0, width / 30.0);
    l.lineWidth = std::max(1.0, width / 600.0);
    l.fontSize = std::clamp(width / 70.0, 9.0, 48.0);

    const double areaWidth = width - 2 * l.margin;
    const double spanX = std::max(bounds.Width(), 1);
    const double spanY = std::max(bounds.Height(), 1);
    Placement& p = l.placement;
    p.scale = std::min(areaWidth / spanX, kMaxAspect * areaWidth / spanY);
    p.originX = l.margin + (areaWidth - bounds.Width() * p.scale) / 2 - bounds.minX * p.scale;
    const double top = l.margin + topRoom * l.fontSize;
    p.originY = top - bounds.minY * p.scale;

    l.footerTop = top + bounds.Height() * p.scale + l.margin / 2;
    l.legendTop = l.footerTop + 3.4 * l.fontSize;
    l.legendColumnWidth = kLegendColumnEms * 0.8 * l.fontSize;
    l.legendColumns = std::max(1, int(areaWidth / l.legendColumnWidth));
    const int rows = (legendEntries + l.legendColumns - 1) / l.legendColumns;
    const double legend = rows * kLegendRowEms * 0.8 * l.fontSize;
    l.height = int(std::ceil(l.legendTop + legend + l.margin / 2));
    return l;
}

ScaleBar ScaleBarFor(const RenderLayout& layout) {
    const double pixelsPerMillimetre = layout.placement.scale * kUnitsPerMillimetre;
    const double longest = (layout.width - 2 * layout.margin) / 4;
    // 1, 2 or 5 times a power of ten: the longest that fits, at least 0.1 mm.
    double best = 0.1;
    for (int exponent = -1; std::pow(10.0, exponent) * pixelsPerMillimetre <= longest; ++exponent)
        for (double step : {1.0, 2.0, 5.0})
            if (step * std::pow(10.0, exponent) * pixelsPerMillimetre <= longest)
                best = step * std::pow(10.0, exponent);
    return {best, std::min(best * pixelsPerMillimetre, 4 * longest)};
}
