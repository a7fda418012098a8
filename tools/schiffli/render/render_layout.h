#ifndef SCHIFFLI_TOOLS_RENDER_LAYOUT_H
#define SCHIFFLI_TOOLS_RENDER_LAYOUT_H

#include "schiffli/schiffli.h"

// The smallest box around every point of a design, in design units.
struct DesignBounds {
    int minX = 0, minY = 0, maxX = 0, maxY = 0;

    int Width() const { return maxX - minX; }
    int Height() const { return maxY - minY; }
};

// Called for a design with at least one stitch.
DesignBounds MeasureDesign(const TevXArray<TevStitch>& design);

constexpr int kMinPictureWidth = 100;
constexpr int kMaxPictureWidth = 8000;

// Where everything goes on a picture of a given width: the design area with
// the y axis pointing up, and a footer for the scale bar and the caption.
// Sizes are in pixels (points on SVG and PDF pages).
struct RenderLayout {
    DesignBounds bounds;
    int width = 0;
    int height = 0;
    double scale = 1;   // pixels per design unit
    double originX = 0; // picture position of (bounds.minX, bounds.maxY)
    double originY = 0;
    double margin = 0;
    double lineWidth = 1;
    double fontSize = 10;
    double footerTop = 0;

    double ToX(int x) const { return originX + (double(x) - bounds.minX) * scale; }
    double ToY(int y) const { return originY + (double(bounds.maxY) - y) * scale; }
};

// width is within kMinPictureWidth..kMaxPictureWidth.
RenderLayout LayoutFor(const DesignBounds& bounds, int width);

// A round length for the scale bar, in millimetres, and its length in pixels.
struct ScaleBar {
    double millimetres = 0;
    double pixels = 0;
};
ScaleBar ScaleBarFor(const RenderLayout& layout);

#endif
