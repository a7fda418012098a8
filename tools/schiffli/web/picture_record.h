#ifndef SCHIFFLI_TOOLS_WEB_PICTURE_RECORD_H
#define SCHIFFLI_TOOLS_WEB_PICTURE_RECORD_H

#include "tools/schiffli/render/render_canvas.h"

#include <string>
#include <vector>

// What the page draws on its canvas: the calls of the drawing code, kept as
// numbers that the page's script plays back at any zoom. Each call is its
// code, then its fields in the order of the Canvas call; colours are four
// numbers 0..255, points two (three for a path point: x, y, and 1 when it
// starts a sub-path); a count comes before the points.
enum class PictureOp { Paint = 0, Stroke = 1, Circles = 2, Squares = 3, Rectangle = 4, Text = 5 };

class PictureRecord : public Canvas {
public:
    // resolution: the pixel of the picture the page shows at zoom 1.
    explicit PictureRecord(double resolution) : m_resolution(resolution) {}

    double Resolution() const override { return m_resolution; }
    void Paint(const RenderColor& color) override;
    void StrokeLines(const LineStyle& style, const PathPoint* points, std::size_t n) override;
    void Circles(const ShapeStyle& style, const PictureSpot* centres, std::size_t n,
                 double radius) override;
    void Squares(const ShapeStyle& style, const PictureSpot* centres, std::size_t n,
                 double halfSide) override;
    void Rectangle(const ShapeStyle& style, double x, double y, double width,
                   double height) override;
    // The text itself goes to Texts(); its call holds its place there.
    void Text(double x, double y, double size, const RenderColor& color,
              const std::string& text) override;

    const std::vector<float>& Numbers() const { return m_numbers; }
    const std::vector<std::string>& Texts() const { return m_texts; }

private:
    void put(PictureOp op) { m_numbers.push_back(float(int(op))); }
    void put(double value) { m_numbers.push_back(float(value)); }
    void put(const RenderColor& color);
    void put(const ShapeStyle& style);
    // Circles and squares: the style, their size, the count and the centres.
    void shapes(PictureOp op, const ShapeStyle& style, const PictureSpot* centres, std::size_t n,
                double size);

    double m_resolution;
    std::vector<float> m_numbers;
    std::vector<std::string> m_texts;
};

#endif
