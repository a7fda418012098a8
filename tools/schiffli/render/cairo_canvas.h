#ifndef SCHIFFLI_TOOLS_RENDER_CAIRO_CANVAS_H
#define SCHIFFLI_TOOLS_RENDER_CAIRO_CANVAS_H

#include "tools/schiffli/render/render_canvas.h"

#include "tools/schiffli/render/settled_cells.h"

#include <cairo.h>

#include <memory>
#include <vector>

// Draws through a cairo context onto any of its surfaces (PNG's image, a PDF
// page).
class CairoCanvas : public Canvas {
public:
    // raster: the surface is an image, whose pixels set the resolution.
    CairoCanvas(cairo_t* cr, bool raster);

    double Resolution() const override;
    void Paint(const RenderColor& color) override;
    void StrokeLines(const LineStyle& style, const PathPoint* points, std::size_t n) override;
    void Circles(const ShapeStyle& style, const PictureSpot* centres, std::size_t n,
                 double radius) override;
    void Squares(const ShapeStyle& style, const PictureSpot* centres, std::size_t n,
                 double halfSide) override;
    void Rectangle(const ShapeStyle& style, double x, double y, double width,
                   double height) override;
    void Text(double x, double y, double size, const RenderColor& color,
              const std::string& text) override;

private:
    void PaintShapes(const ShapeStyle& style);
    struct Trace;
    // Adds the lines to the path, leaving out the stretches of long ones
    // that would paint only cells already of their colour; marks what is
    // painted. True when the path holds the dashes itself.
    bool PathOfLines(const LineStyle& style, const PathPoint* points, std::size_t n);
    void AddStretch(Trace& trace, const SettledCells::Segment& line, double length,
                    const SettledCells::Stretch& stretch);
    static SettledCells::Segment Part(const SettledCells::Segment& line,
                                      const SettledCells::Stretch& stretch);
    void TouchShapes(const PictureSpot* centres, std::size_t n, double reach);

    cairo_t* m_cr;
    bool m_raster;
    std::unique_ptr<SettledCells> m_settled; // on an image only
    std::vector<SettledCells::Stretch> m_stretches; // of the lines of a path
    std::vector<std::size_t> m_lineStretches;       // line i's are [i], [i + 1]
};

#endif
