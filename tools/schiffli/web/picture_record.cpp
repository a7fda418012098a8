#include "tools/schiffli/web/picture_record.h"

void PictureRecord::put(const RenderColor& color) {
    put(color.r);
    put(color.g);
    put(color.b);
    put(color.a);
}

void PictureRecord::put(const ShapeStyle& style) {
    put(style.fill);
    put(style.outline);
    put(style.outlineWidth);
}

void PictureRecord::Paint(const RenderColor& color) {
    put(PictureOp::Paint);
    put(color);
}

void PictureRecord::StrokeLines(const LineStyle& style, const PathPoint* points, std::size_t n) {
    put(PictureOp::Stroke);
    put(style.color);
    put(style.width);
    put(style.dash);
    put(style.gap);
    put(double(n));
    for (std::size_t i = 0; i < n; ++i) {
        put(points[i].x);
        put(points[i].y);
        put(points[i].move ? 1.0 : 0.0);
    }
}

void PictureRecord::shapes(PictureOp op, const ShapeStyle& style, const PictureSpot* centres,
                           std::size_t n, double size) {
    put(op);
    put(style);
    put(size);
    put(double(n));
    for (std::size_t i = 0; i < n; ++i) {
        put(centres[i].x);
        put(centres[i].y);
    }
}

void PictureRecord::Circles(const ShapeStyle& style, const PictureSpot* centres, std::size_t n,
                            double radius) {
    shapes(PictureOp::Circles, style, centres, n, radius);
}

void PictureRecord::Squares(const ShapeStyle& style, const PictureSpot* centres, std::size_t n,
                            double halfSide) {
    shapes(PictureOp::Squares, style, centres, n, halfSide);
}

void PictureRecord::Rectangle(const ShapeStyle& style, double x, double y, double width,
                              double height) {
    put(PictureOp::Rectangle);
    put(style);
    put(x);
    put(y);
    put(width);
    put(height);
}

void PictureRecord::Text(double x, double y, double size, const RenderColor& color,
                         const std::string& text) {
    put(PictureOp::Text);
    put(x);
    put(y);
    put(size);
    put(color);
    put(double(m_texts.size()));
    m_texts.push_back(text);
}
