#ifndef SCHIFFLI_TOOLS_RENDER_CANVAS_H
#define SCHIFFLI_TOOLS_RENDER_CANVAS_H

#include "tools/schiffli/render/render_palette.h"

#include <cstddef>
#include <string>

// A point of a path in picture space; `move` starts a new sub-path there.
struct PathPoint {
    double x, y;
    bool move;
};

struct LineStyle {
    RenderColor color;
    double width = 1;
    double dash = 0; // dash and gap lengths; 0 draws the line solid
    double gap = 0;
};

// Discs, rings and squares: filled when fill has alpha, outlined when
// outlineWidth is above zero.
struct ShapeStyle {
    RenderColor fill{0, 0, 0, 0};
    RenderColor outline{0, 0, 0, 0};
    double outlineWidth = 0;
};

struct PictureSpot {
    double x, y;
};

// What the drawing code draws on: a picture being made, in any format. Lines
// have round caps and joins. Each call is one painted path, so a caller
// keeps its paths short.
class Canvas {
public:
    virtual ~Canvas() = default;

    // Two points closer than this draw the same: a raster's pixel, zero on
    // vector pages.
    virtual double Resolution() const = 0;

    virtual void Paint(const RenderColor& color) = 0;
    virtual void StrokeLines(const LineStyle& style, const PathPoint* points, std::size_t n) = 0;
    virtual void Circles(const ShapeStyle& style, const PictureSpot* centres, std::size_t n,
                         double radius) = 0;
    virtual void Squares(const ShapeStyle& style, const PictureSpot* centres, std::size_t n,
                         double halfSide) = 0;
    // The rectangle with its top left corner at (x, y).
    virtual void Rectangle(const ShapeStyle& style, double x, double y, double width,
                           double height) = 0;
    // Text in valid UTF-8, starting at x on the baseline y.
    virtual void Text(double x, double y, double size, const RenderColor& color,
                      const std::string& text) = 0;
};

#endif
