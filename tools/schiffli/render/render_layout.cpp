#include "tools/schiffli/render/render_layout.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kUnitsPerMillimetre = 10;

// Tall, narrow designs are scaled down rather than made into endless strips.
constexpr double kMaxAspect = 2;

} // namespace

DesignBounds MeasureDesign(const TevXArray<TevStitch>& design) {
    const TevCoord<short> first = design[0].getPoint();
    DesignBounds b{first.x, first.y, first.x, first.y};
    for (int i = 1; i < design.length(); ++i) {
        const TevCoord<short>& p = design[i].getPoint();
        b.minX = std::min<int>(b.minX, p.x);
        b.maxX = std::max<int>(b.maxX, p.x);
        b.minY = std::min<int>(b.minY, p.y);
        b.maxY = std::max<int>(b.maxY, p.y);
    }
    return b;
}

RenderLayout LayoutFor(const DesignBounds& bounds, int width) {
    RenderLayout l;
    l.bounds = bounds;
    l.width = width;
    l.margin = std::max(12.0, width / 30.0);
    l.lineWidth = std::max(1.0, width / 600.0);
    l.fontSize = std::clamp(width / 70.0, 9.0, 48.0);

    const double areaWidth = width - 2 * l.margin;
    const double spanX = std::max(bounds.Width(), 1);
    const double spanY = std::max(bounds.Height(), 1);
    l.scale = std::min(areaWidth / spanX, kMaxAspect * areaWidth / spanY);

    l.originX = l.margin + (areaWidth - bounds.Width() * l.scale) / 2;
    l.originY = l.margin;
    l.footerTop = l.margin + bounds.Height() * l.scale + l.margin / 2;
    l.height = int(std::ceil(l.footerTop + 3.2 * l.fontSize + l.margin / 2));
    return l;
}

ScaleBar ScaleBarFor(const RenderLayout& layout) {
    const double pixelsPerMillimetre = layout.scale * kUnitsPerMillimetre;
    const double longest = (layout.width - 2 * layout.margin) / 4;
    // 1, 2 or 5 times a power of ten: the longest that fits, at least 0.1 mm.
    double best = 0.1;
    for (int exponent = -1; std::pow(10.0, exponent) * pixelsPerMillimetre <= longest; ++exponent)
        for (double step : {1.0, 2.0, 5.0})
            if (step * std::pow(10.0, exponent) * pixelsPerMillimetre <= longest)
                best = step * std::pow(10.0, exponent);
    return {best, std::min(best * pixelsPerMillimetre, 4 * longest)};
}
