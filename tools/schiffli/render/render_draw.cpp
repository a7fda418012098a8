#include "tools/schiffli/render/render_draw.h"

#include "tools/schiffli/render/render_caption.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

// Paths are painted every so many pieces: memory stays flat, and cairo strokes
// many short paths much faster than one long self-crossing one.
constexpr int kPiecesPerPath = 256;
constexpr double kFullCircle = 6.283185307179586;

void SetColor(cairo_t* cr, const RenderColor& c) {
    cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, c.a / 255.0);
}

// The machine moves to stops, borer switches and type-6 commands with the
// needles out, so those moves are drawn as jumps.
bool IsStitchedMove(unsigned char type) {
    switch (type) {
    case kStitchJump:
    case kStitchStopColor:
    case kStitchStop:
    case kStitchCommand6:
    case kStitchBorerOn:
    case kStitchBorerOff:
        return false;
    default:
        return true;
    }
}

bool IsStop(unsigned char type) {
    return type == kStitchStopColor || type == kStitchStop;
}

// The move that reaches a stitch from the one before it, in picture space.
struct Move {
    double fromX, fromY, toX, toY;
    const TevStitch& stitch;
    bool inBorer; // between a borer-on and a borer-off stitch

    unsigned char Type() const { return stitch.getFlags(); }
    bool HasLength() const { return fromX != toX || fromY != toY; }
};

template <typename Visit>
void ForEachMove(const TevXArray<TevStitch>& design, const RenderLayout& layout, Visit visit) {
    bool borer = false;
    double x = layout.ToX(design[0].getPoint().x);
    double y = layout.ToY(design[0].getPoint().y);
    for (int i = 0; i < design.length(); ++i) {
        const TevStitch& s = design[i];
        const double toX = layout.ToX(s.getPoint().x);
        const double toY = layout.ToY(s.getPoint().y);
        visit(Move{x, y, toX, toY, s, borer});
        if (s.getFlags() == kStitchBorerOn)
            borer = true;
        else if (s.getFlags() == kStitchBorerOff)
            borer = false;
        x = toX;
        y = toY;
    }
}

// A path built piece by piece and painted whenever it grows long.
class BatchedPath {
public:
    BatchedPath(cairo_t* cr, void (*paint)(cairo_t*)) : m_cr(cr), m_paint(paint) {}

    void Segment(const Move& m) {
        if (m_pieces == 0 || m.fromX != m_x || m.fromY != m_y)
            cairo_move_to(m_cr, m.fromX, m.fromY);
        cairo_line_to(m_cr, m.toX, m.toY);
        m_x = m.toX;
        m_y = m.toY;
        Added();
    }

    void Circle(double x, double y, double radius) {
        cairo_new_sub_path(m_cr);
        cairo_arc(m_cr, x, y, radius, 0, kFullCircle);
        Added();
    }

    void Flush() {
        if (m_pieces)
            m_paint(m_cr);
        m_pieces = 0;
    }

private:
    void Added() {
        if (++m_pieces >= kPiecesPerPath)
            Flush();
    }

    cairo_t* m_cr;
    void (*m_paint)(cairo_t*);
    int m_pieces = 0;
    double m_x = 0, m_y = 0;
};

void DrawBorerSections(cairo_t* cr, const TevXArray<TevStitch>& design, const RenderLayout& l) {
    cairo_set_line_width(cr, 5 * l.lineWidth);
    SetColor(cr, kBorerColor);
    BatchedPath path(cr, cairo_stroke);
    ForEachMove(design, l, [&](const Move& m) {
        if (m.inBorer && IsStitchedMove(m.Type()) && m.HasLength())
            path.Segment(m);
    });
    path.Flush();
}

void DrawStitches(cairo_t* cr, const TevXArray<TevStitch>& design, const RenderLayout& l,
                  const Palette& palette) {
    cairo_set_line_width(cr, l.lineWidth);
    BatchedPath path(cr, cairo_stroke);
    const RenderColor* current = nullptr;
    ForEachMove(design, l, [&](const Move& m) {
        if (!IsStitchedMove(m.Type()) || !m.HasLength())
            return;
        const RenderColor& color = PaletteColor(palette, m.stitch.getColor());
        if (&color != current) {
            path.Flush();
            SetColor(cr, color);
            current = &color;
        }
        path.Segment(m);
    });
    path.Flush();
}

void DrawJumps(cairo_t* cr, const TevXArray<TevStitch>& design, const RenderLayout& l) {
    const double dashes[] = {3 * l.lineWidth, 2 * l.lineWidth};
    cairo_save(cr);
    cairo_set_line_width(cr, std::max(0.75, l.lineWidth / 2));
    cairo_set_dash(cr, dashes, 2, 0);
    SetColor(cr, kJumpColor);
    BatchedPath path(cr, cairo_stroke);
    ForEachMove(design, l, [&](const Move& m) {
        if (!IsStitchedMove(m.Type()) && m.HasLength())
            path.Segment(m);
    });
    path.Flush();
    cairo_restore(cr);
}

void PaintHoles(cairo_t* cr) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill_preserve(cr);
    SetColor(cr, kHoleColor);
    cairo_stroke(cr);
}

void DrawHoles(cairo_t* cr, const TevXArray<TevStitch>& design, const RenderLayout& l) {
    cairo_set_line_width(cr, 0.6 * l.lineWidth);
    BatchedPath path(cr, PaintHoles);
    ForEachMove(design, l, [&](const Move& m) {
        if (m.inBorer && IsStitchedMove(m.Type()))
            path.Circle(m.toX, m.toY, 2 * l.lineWidth);
    });
    path.Flush();
}

// A disc in the new colour with the colour number beside it.
void DrawStops(cairo_t* cr, const TevXArray<TevStitch>& design, const RenderLayout& l,
               const Palette& palette) {
    const double radius = 3 * l.lineWidth;
    cairo_set_line_width(cr, 0.6 * l.lineWidth);
    cairo_set_font_size(cr, 0.75 * l.fontSize);
    ForEachMove(design, l, [&](const Move& m) {
        if (!IsStop(m.Type()))
            return;
        cairo_new_path(cr);
        cairo_arc(cr, m.toX, m.toY, radius, 0, kFullCircle);
        SetColor(cr, PaletteColor(palette, m.stitch.getColor()));
        cairo_fill_preserve(cr);
        SetColor(cr, kInkColor);
        cairo_stroke(cr);
        cairo_move_to(cr, m.toX + 1.3 * radius, m.toY - 1.3 * radius);
        cairo_show_text(cr, std::to_string(m.stitch.getColor()).c_str());
    });
}

void DrawFooter(cairo_t* cr, const TevXArray<TevStitch>& design, const RenderLayout& l,
                const std::string& title) {
    const ScaleBar bar = ScaleBarFor(l);
    const double barY = l.footerTop + 0.8 * l.fontSize;
    const double tick = 0.3 * l.fontSize;
    SetColor(cr, kInkColor);
    cairo_set_line_width(cr, l.lineWidth);
    cairo_move_to(cr, l.margin, barY - tick);
    cairo_line_to(cr, l.margin, barY);
    cairo_line_to(cr, l.margin + bar.pixels, barY);
    cairo_line_to(cr, l.margin + bar.pixels, barY - tick);
    cairo_stroke(cr);

    char label[32];
    std::snprintf(label, sizeof label, "%g mm", bar.millimetres);
    cairo_set_font_size(cr, 0.8 * l.fontSize);
    cairo_move_to(cr, l.margin + bar.pixels + 0.5 * l.fontSize, barY);
    cairo_show_text(cr, label);

    cairo_set_font_size(cr, l.fontSize);
    cairo_move_to(cr, l.margin, l.footerTop + 2.6 * l.fontSize);
    cairo_show_text(cr, Caption(title, design.length(), l.bounds).c_str());
}

} // namespace

void DrawDesign(cairo_t* cr, const TevXArray<TevStitch>& design, const RenderLayout& layout,
                const RenderOptions& options) {
    if (options.background.a) {
        SetColor(cr, options.background);
        cairo_paint(cr);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);

    DrawBorerSections(cr, design, layout);
    DrawStitches(cr, design, layout, options.palette);
    if (options.showJumps)
        DrawJumps(cr, design, layout);
    DrawHoles(cr, design, layout);
    DrawStops(cr, design, layout, options.palette);
    DrawFooter(cr, design, layout, options.title);
}
