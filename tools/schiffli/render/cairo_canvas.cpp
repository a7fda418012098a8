#include "tools/schiffli/render/cairo_canvas.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kFullCircle = 6.283185307179586;

// Pixels.
constexpr double kThinLine = 2.5;

// Shorter lines cost little to stroke; looking them up would cost as much.
constexpr double kLongLine = 64;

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

SettledCells CellsOf(cairo_surface_t* image) {
    return SettledCells(reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(image)),
                        cairo_image_surface_get_width(image), cairo_image_surface_get_height(image),
                        cairo_image_surface_get_stride(image));
}

} // namespace

CairoCanvas::CairoCanvas(cairo_t* cr) : m_cr(cr), m_settled(CellsOf(cairo_get_target(cr))) {
    // On pixels, cairo's fast antialiasing draws these thin lines and small
    // shapes about twice as fast, and looks the same; text keeps its own.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_FAST);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
}

double CairoCanvas::Resolution() const {
    return 1;
}

void CairoCanvas::Paint(const RenderColor& color) {
    SetColor(m_cr, color);
    cairo_paint(m_cr);
    m_settled.TouchAll();
}

// Where the path's pen is, and how far along its sub-path a line starts,
// for the dashes.
struct CairoCanvas::Trace {
    const LineStyle& style;
    bool ownDashes;
    bool moved = true; // the next piece starts a sub-path
    double walked = 0;
};

// First the stretches of every line that must be stroked, then the path.
// A path with a line cut short lays out its own dashes, as the whole line
// would have them; any other keeps cairo's.
bool CairoCanvas::PathOfLines(const LineStyle& style, const PathPoint* points, std::size_t n) {
    const double reach = StrokeReach(style.width);
    const std::uint32_t pixel = OpaquePixel(style.color);
    const bool opaque = style.color.a == 255;
    m_stretches.clear();
    m_lineStretches.assign(n + 1, 0);
    bool cut = false, flushed = false;
    for (std::size_t i = 1; i < n; ++i) {
        const PathPoint &from = points[i - 1], &p = points[i];
        const double dx = p.x - from.x, dy = p.y - from.y;
        if (!opaque || dx * dx + dy * dy < kLongLine * kLongLine) {
            if (!p.move)
                m_stretches.push_back({0, 1});
        } else if (!p.move) {
            if (!flushed) {
                cairo_surface_flush(cairo_get_target(m_cr));
                flushed = true;
            }
            const std::size_t before = m_stretches.size();
            m_settled.Unsettled({from.x, from.y, p.x, p.y}, reach, pixel, m_stretches);
            cut = cut || (m_stretches.size() > before &&
                          !(m_stretches.size() == before + 1 && m_stretches[before].from == 0 &&
                            m_stretches[before].to == 1));
        }
        m_lineStretches[i + 1] = m_stretches.size();
    }
    Trace trace{style, cut && style.dash > 0};
    for (std::size_t i = 0; i < n; ++i) {
        const PathPoint& p = points[i];
        if (p.move || i == 0) {
            trace.moved = true;
            trace.walked = 0;
            continue;
        }
        const PathPoint& from = points[i - 1];
        const SettledCells::Segment line{from.x, from.y, p.x, p.y};
        const double length = std::hypot(p.x - from.x, p.y - from.y);
        if (m_lineStretches[i] == m_lineStretches[i + 1])
            trace.moved = true;
        for (std::size_t k = m_lineStretches[i]; k < m_lineStretches[i + 1]; ++k) {
            const SettledCells::Stretch& stretch = m_stretches[k];
            AddStretch(trace, line, length, stretch);
            const SettledCells::Segment part = Part(line, stretch);
            m_settled.Painted(part, reach, pixel, opaque);
        }
        trace.walked += length;
    }
    return trace.ownDashes;
}

SettledCells::Segment CairoCanvas::Part(const SettledCells::Segment& line,
                                        const SettledCells::Stretch& stretch) {
    auto along = [](double t, double a, double b) {
        return t == 0 ? a : t == 1 ? b : a + (b - a) * t;
    };
    return {along(stretch.from, line.x0, line.x1), along(stretch.from, line.y0, line.y1),
            along(stretch.to, line.x0, line.x1), along(stretch.to, line.y0, line.y1)};
}

// Each stretch a sub-path of its own unless it goes on from where the pen
// is, so that the corner between two lines keeps its join.
void CairoCanvas::AddStretch(Trace& trace, const SettledCells::Segment& line, double length,
                             const SettledCells::Stretch& stretch) {
    auto piece = [&](double from, double to) {
        const SettledCells::Segment part = Part(line, {from, to});
        if (trace.moved || from > 0)
            cairo_move_to(m_cr, part.x0, part.y0);
        cairo_line_to(m_cr, part.x1, part.y1);
        trace.moved = to < 1;
    };
    if (!trace.ownDashes) {
        piece(stretch.from, stretch.to);
        return;
    }
    const double dash = trace.style.dash, period = dash + trace.style.gap;
    const double from = stretch.from * length, to = stretch.to * length;
    trace.moved = trace.moved || from > 0;
    for (double on = std::floor((trace.walked + from) / period) * period - trace.walked; on < to;
         on += period) {
        const double a = std::max(on, from), b = std::min(on + dash, to);
        if (a < b)
            piece(a == 0 ? 0 : a / length, b == length ? 1 : b / length);
        else
            trace.moved = true;
    }
}

void CairoCanvas::TouchShapes(const PictureSpot* centres, std::size_t n, double reach) {
    for (std::size_t i = 0; i < n; ++i)
        m_settled.TouchBox(centres[i].x - reach, centres[i].y - reach, centres[i].x + reach,
                           centres[i].y + reach);
}

void CairoCanvas::StrokeLines(const LineStyle& style, const PathPoint* points, std::size_t n) {
    cairo_new_path(m_cr);
    const bool ownDashes = PathOfLines(style, points, n);
    SetColor(m_cr, style.color);
    cairo_set_line_width(m_cr, style.width);
    // Where a line is this thin, a round end or corner differs from a cut
    // one by less than a pixel's worth, and costs cairo a third more.
    const bool thin = style.width <= kThinLine;
    cairo_set_line_join(m_cr, thin ? CAIRO_LINE_JOIN_BEVEL : CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(m_cr, thin ? CAIRO_LINE_CAP_BUTT : CAIRO_LINE_CAP_ROUND);
    const double dashes[] = {style.dash, style.gap};
    cairo_set_dash(m_cr, dashes, style.dash > 0 && !ownDashes ? 2 : 0, 0);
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
    const double reach = style.outlineWidth + 2;
    m_settled.TouchBox(x - reach, y - reach, x + width + reach, y + height + reach);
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
    m_settled.TouchAll();
}
