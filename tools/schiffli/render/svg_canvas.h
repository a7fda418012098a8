#ifndef SCHIFFLI_TOOLS_RENDER_SVG_CANVAS_H
#define SCHIFFLI_TOOLS_RENDER_SVG_CANVAS_H

#include "tools/schiffli/render/render_canvas.h"

#include <iosfwd>
#include <string>

// Writes SVG text as it is drawn, a few kilobytes at a time, so that memory
// does not grow with the picture. Coordinates to a hundredth of a pixel.
class SvgCanvas : public Canvas {
public:
    SvgCanvas(std::ostream& out, int width, int height, const std::string& title);
    SvgCanvas(const SvgCanvas&) = delete;
    SvgCanvas& operator=(const SvgCanvas&) = delete;

    // Closes the document; nothing may be drawn after it.
    void Finish();

    double Resolution() const override { return 0; }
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
    void Number(double v);
    void Attribute(const char* name, double v);
    void Paint(const char* name, const RenderColor& color); // fill or stroke, with its opacity
    void ShapeStyleAttributes(const ShapeStyle& style);
    void Escaped(const std::string& text);
    void Drain(bool always = false);

    std::ostream& m_out;
    std::string m_text;
};

#endif
