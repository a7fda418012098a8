#include "tools/schiffli/render/cairo_canvas.h"

#include <cmath>

namespace {

constexpr double kFullCircle = 6.283185307179586;

// Pixels.
constexpr double kThinLine = 2.5;

// Shorter lines cost little to stroke; looking them up would cost as much.
constexpr double kLongLine = 2 * SettledCells::kCell;

// Beyond half the line's width: a pixel of smoothing and a round end.
double StrokeReach(double width) {
    return width / 2 + 2;
}

std::uint32_t OpaquePixel(const RenderColor& c) {
    return 0xff000000u | std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b;
}

void SetColor(cairo_t* cr, const RenderColor& c) {
    cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, c.a / 255.0);
}

} // namespace

CairoCanvas::CairoCanvas(cairo_t* cr, bool raster) : m_cr(cr), m_raster(raster) {
    // On pixels, cairo's fast antialiasing draws these thin lines and small
    // shapes about twice as fast, and looks the same; text keeps its own.
    if (raster)
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_FAST);
    cairo_surface_t* target = cairo_get_target(cr);
    if (raster && cairo_surface_get_type(target) == CAIRO_SURFACE_TYPE_IMAGE &&
        cairo_image_surface_get_format(target) == CAIRO_FORMAT_ARGB32)
        m_settled = std::make_unique<SettledCells>(
            reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(target)),
            cairo_image_surface_get_width(target), cairo_image_surface_get_height(target),
            cairo_image_surface_get_stride(target));
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
}

double CairoCanvas::Resolution() const {
    return m_raster ? 1 : 0;
}

void CairoCanvas::Paint(const RenderColor& color) {
    SetColor(m_cr, color);
    cairo_paint(m_cr);
    if (m_settled)
        m_settled->TouchAll();
}

void CairoCanvas::PathOfLines(const LineStyle& style, const PathPoint* points, std::size_t n) {
    const double reach = StrokeReach(style.width);
    const std::uint32_t pixel = OpaquePixel(style.color);
    bool flushed = false, moved = true;
    for (std::size_t i = 0; i < n; ++i) {
        const PathPoint& p = points[i];
        if (p.move || i == 0) {
            moved = true;
            continue;
        }
        const PathPoint& from = points[i - 1];
        if (style.color.a == 255 && std::hypot(p.x - from.x, p.y - from.y) >= kLongLine) {
            if (!flushed) {
                cairo_surface_flush(cairo_get_target(m_cr));
                flushed = true;
            }
            if (m_settled->Holds(from.x, from.y, p.x, p.y, reach, pixel)) {
                moved = true;
                continue;
            }
        }
        if (moved)
            cairo_move_to(m_cr, from.x, from.y);
        cairo_line_to(m_cr, p.x, p.y);
        moved = false;
        m_settled->Touch(from.x, from.y, p.x, p.y, reach);
    }
}

void CairoCanvas::TouchShapes(const PictureSpot* centres, std::size_t n, double reach) {
    if (!m_settled)
        return;
    for (std::size_t i = 0; i < n; ++i)
        m_settled->TouchBox(centres[i].x - reach, centres[i].y - reach, centres[i].x + reach,
                            centres[i].y + reach);
}

void CairoCanvas::StrokeLines(const LineStyle& style, const PathPoint* points, std::size_t n) {
    cairo_new_path(m_cr);
    if (m_settled)
        PathOfLines(style, points, n);
    else
        for (std::size_t i = 0; i < n; ++i)
            (points[i].move ? cairo_move_to : cairo_line_to)(m_cr, points[i].x, points[i].y);
    SetColor(m_cr, style.color);
    cairo_set_line_width(m_cr, style.width);
    // Where a line is this thin, a round end or corner differs from a cut
    // one by less than a pixel's worth, and costs cairo a third more.
    const bool thin = m_raster && style.width <= kThinLine;
    cairo_set_line_join(m_cr, thin ? CAIRO_LINE_JOIN_BEVEL : CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(m_cr, thin ? CAIRO_LINE_CAP_BUTT : CAIRO_LINE_CAP_ROUND);
    const double dashes[] = {style.dash, style.gap};
    cairo_set_dash(m_cr, dashes, style.dash > 0 ? 2 : 0, 0);
    cairo_stroke(m_cr);
}

void CairoCanvas::PaintShapes(const ShapeStyle& style) {
    if (style.fill.a) {
        SetColor(m_cr, style.fill);
        cairo_fill_preserve(m_cr);
    }
    if (style.outlineWidth > 0) {
        SetColor(m_cr, style.outline);
        cairo_set_line_width(m_cr, style.outlineWidth);
        cairo_set_dash(m_cr, nullptr, 0, 0);
        cairo_stroke_preserve(m_cr);
    }
    cairo_new_path(m_cr);
}

void CairoCanvas::Circles(const ShapeStyle& style, const PictureSpot* centres, std::size_t n,
                          double radius) {
    cairo_new_path(m_cr);
    for (std::size_t i = 0; i < n; ++i) {
        cairo_new_sub_path(m_cr);
        cairo_arc(m_cr, centres[i].x, centres[i].y, radius, 0, kFullCircle);
        cairo_close_path(m_cr);
    }
    TouchShapes(centres, n, radius + style.outlineWidth + 2);
    PaintShapes(style);
}

void CairoCanvas::Squares(const ShapeStyle& style, const PictureSpot* centres, std::size_t n,
                          double halfSide) {
    cairo_new_path(m_cr);
    for (std::size_t i = 0; i < n; ++i)
        cairo_rectangle(m_cr, centres[i].x - halfSide, centres[i].y - halfSide, 2 * halfSide,
                        2 * halfSide);
    TouchShapes(centres, n, halfSide + style.outlineWidth + 2);
    PaintShapes(style);
}

void CairoCanvas::Rectangle(const ShapeStyle& style, double x, double y, double width,
                            double height) {
    cairo_new_path(m_cr);
    cairo_rectangle(m_cr, x, y, width, height);
    if (m_settled) {
        const double reach = style.outlineWidth + 2;
        m_settled->TouchBox(x - reach, y - reach, x + width + reach, y + height + reach);
    }
    PaintShapes(style);
}

void CairoCanvas::Text(double x, double y, double size, const RenderColor& color,
                       const std::string& text) {
    cairo_new_path(m_cr);
    SetColor(m_cr, color);
    cairo_set_font_size(m_cr, size);
    cairo_move_to(m_cr, x, y);
    cairo_show_text(m_cr, text.c_str());
    cairo_new_path(m_cr);
    if (m_settled)
        m_settled->TouchAll();
}
