#ifndef SCHIFFLI_TOOLS_RENDER_LAYOUT_H
#define SCHIFFLI_TOOLS_RENDER_LAYOUT_H

#include "tools/schiffli/formats/design.h"
#include "tools/schiffli/model/needle_figures.h"

// The smallest box around every needle point of a design, in design units.
struct DesignBounds {
    int minX = 0, minY = 0, maxX = 0, maxY = 0;

    int Width() const { return maxX - minX; }
    int Height() const { return maxY - minY; }
};

// Around the needle points; a design without any gives an empty box at 0.
DesignBounds MeasureDesign(const Design& design);
DesignBounds BoundsOf(const NeedleFigures& figures);

constexpr int kMinPictureWidth = 100;
constexpr int kMaxPictureWidth = 8000;

// Where a design lies in a picture: x to the right and, as in the design,
// y down, so larger y is drawn lower.
struct Placement {
    double scale = 1;   // pixels per design unit
    double originX = 0; // picture position of design point (0, 0)
    double originY = 0;

    double ToX(int x) const { return originX + double(x) * scale; }
    double ToY(int y) const { return originY + double(y) * scale; }
};

// Where everything goes on a picture of a given width: the design area, and
// a footer for the scale bar, the caption and the colour legend. Sizes are
// in pixels (points on SVG and PDF pages).
struct RenderLayout {
    DesignBounds bounds;
    Placement placement;
    int width = 0;
    int height = 0;
    double margin = 0;
    double lineWidth = 1;
    double fontSize = 10;
    double footerTop = 0;
    double legendTop = 0;
    int legendColumns = 1;
    double legendColumnWidth = 0;

    double ToX(int x) const { return placement.ToX(x); }
    double ToY(int y) const { return placement.ToY(y); }
};

// width is within kMinPictureWidth..kMaxPictureWidth; the legend has room
// for legendEntries colours, and topRoom font sizes stay free above the
// design for marks along its top.
RenderLayout LayoutFor(const DesignBounds& bounds, int width, int legendEntries = 0,
                       double topRoom = 0);

// A round length for the scale bar, in millimetres, and its length in pixels.
struct ScaleBar {
    double millimetres = 0;
    double pixels = 0;
};
ScaleBar ScaleBarFor(const RenderLayout& layout);

#endif
