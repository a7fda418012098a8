/*
 * Writes a one-page PDF while the picture is being drawn. The constructor writes the fixed objects
 * and opens the content stream; drawing calls append operators to m_ops, which Drain passes
 * through the compressor into the document. Finish must come last: it ends the stream, then writes
 * the length, resources and font that the earlier objects already refer to. The colours, line
 * width and dash last written are remembered, so that only changes add operators.
 */
#include "tools/schiffli/render/pdf_canvas.h"

#include "tools/schiffli/render/pdf_text.h"
#include "tools/schiffli/render/pdf_text_outline.h"
#include "tools/schiffli/render/picture_number.h"

#include <cstdio>

namespace {

constexpr std::size_t kDrainBytes = 1 << 16;

// zlib's first level that looks for longer matches: drawings repeat their
// runs, which it finds at a third of the size of the fastest level, while
// higher levels take several times as long on a million colour stops.
constexpr int kCompression = 4;

// Control points a quarter circle's Bézier curve has at this fraction of the
// radius from its ends.
constexpr double kArc = 0.5522847498;

// The objects, in the order they are written: the content stream's length
// and the resources are known only once the page is drawn.
enum PdfObject { kCatalog = 1, kPages, kPage, kContents, kLength, kResources, kFont, kInfo };

// Writes 0 to 255 as 0 to 1: 128 becomes "0.502 ". The smallest value above zero, 1/255, gives
// 0.003922, so %g never turns to an exponent, which PDF numbers do not allow.
void AppendComponent(std::string& text, unsigned char c) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%.4g ", c / 255.0);
    text += digits;
}

} // namespace

PdfCanvas::PdfCanvas(std::ostream& out, int width, int height, const std::string& title)
    : m_document(out), m_stream(kCompression,
                                [this](const unsigned char* data, std::size_t n) {
                                    m_document.Write(reinterpret_cast<const char*>(data), n);
                                    // Counts compressed bytes, which is what the stream's /Length
                                    // means.
                                    m_streamBytes += n;
                                }),
      m_width(width), m_height(height), m_title(title) {
    m_ops.reserve(kDrainBytes + 4096);
    // The references in these strings are PdfObject's values written out: 2 is kPages, 3 kPage, 4
    // kContents, 5 kLength, 6 kResources, 7 kFont. A change to the enum's order must be made here
    // and in WriteResources too.
    m_document.Object(kCatalog, "<< /Type /Catalog /Pages 2 0 R >>");
    m_document.Object(kPages, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    m_document.Object(kPage, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " +
                                 std::to_string(width) + ' ' + std::to_string(height) +
                                 "] /Resources 6 0 R /Contents 4 0 R >>");
    m_document.BeginObject(kContents);
    m_document.Write("<< /Length 5 0 R /Filter /FlateDecode >>\nstream\n");
    // y down from the top left corner, as the drawing has it; round ends
    // and corners throughout.
    m_ops += "1 0 0 -1 0 " + std::to_string(height) + " cm 1 J 1 j\n";
}

bool PdfCanvas::Finish(std::string& error) {
    // The operators still waiting must reach zlib before its stream is ended, and zlib's last
    // bytes must be counted before m_streamBytes is written as the length.
    Drain(true);
    if (!m_stream.Finish()) {
        error = "cannot compress the picture";
        return false;
    }
    m_document.Write("\nendstream");
    m_document.EndObject();
    m_document.Object(kLength, std::to_string(m_streamBytes));
    WriteResources();
    m_document.Object(kFont, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica "
                             "/Encoding /WinAnsiEncoding >>");
    // Without a title there is no info object, and the call below gets 0 in place of its number.
    if (!m_title.empty()) {
        std::string info = "<< /Title ";
        AppendPdfTextString(info, m_title);
        info += " /Producer (schiffli) >>";
        m_document.Object(kInfo, info);
    }
    m_document.Finish(kCatalog, m_title.empty() ? 0 : kInfo);
    return true;
}

// One graphics state for each alpha in use, of strokes (CA) and of fills
// (ca), named after it.
void PdfCanvas::WriteResources() {
    std::string text = "<< /Font << /F1 7 0 R >> /ExtGState <<";
    for (int a = 0; a < 256; ++a) {
        if (m_strokeAlphas[std::size_t(a)]) {
            // A stroke alpha of 128 gives "/CA128 << /CA 0.502 >>", the name that SetColor's gs
            // operator used.
            text += " /CA" + std::to_string(a) + " << /CA ";
            AppendComponent(text, static_cast<unsigned char>(a));
            text += ">>";
        }
        if (m_fillAlphas[std::size_t(a)]) {
            text += " /ca" + std::to_string(a) + " << /ca ";
            AppendComponent(text, static_cast<unsigned char>(a));
            text += ">>";
        }
    }
    text += " >> >>";
    m_document.Object(kResources, text);
}

void PdfCanvas::Drain(bool always) {
    // Small drawings stay in m_ops until Finish; larger ones leave it in blocks of at least
    // kDrainBytes.
    if (!always && m_ops.size() < kDrainBytes)
        return;
    m_stream.Add(m_ops.data(), m_ops.size());
    m_ops.clear();
}

void PdfCanvas::Number(double v) {
    AppendHundredths(m_ops, v);
    m_ops += ' ';
}

// op brings its own line end; an empty op writes just the pair of numbers, as the first half of a
// rectangle needs.
void PdfCanvas::Point(double x, double y, const char* op) {
    Number(x);
    Number(y);
    m_ops += op;
}

void PdfCanvas::SetColor(RenderColor& current, const RenderColor& color, bool stroke) {
    // Both sides are built without their alpha, so that a change of alpha alone writes no colour
    // operator.
    if (RenderColor{current.r, current.g, current.b} != RenderColor{color.r, color.g, color.b}) {
        AppendComponent(m_ops, color.r);
        AppendComponent(m_ops, color.g);
        AppendComponent(m_ops, color.b);
        m_ops += stroke ? "RG\n" : "rg\n";
    }
    if (current.a != color.a) {
        (stroke ? m_strokeAlphas : m_fillAlphas).set(color.a);
        m_ops += (stroke ? "/CA" : "/ca") + std::to_string(color.a) + " gs\n";
    }
    current = color;
}

void PdfCanvas::SetLineWidth(double width) {
    if (width == m_lineWidth)
        return;
    Number(width);
    m_ops += "w\n";
    m_lineWidth = width;
}

void PdfCanvas::SetDash(double dash, double gap) {
    if (dash == m_dash && gap == m_gap)
        return;
    // An empty array means a solid line; that is also what a dash of 0 gives, whatever the gap.
    if (dash > 0) {
        m_ops += '[';
        Number(dash);
        Number(gap);
        m_ops += "] 0 d\n";
    } else {
        m_ops += "[] 0 d\n";
    }
    m_dash = dash;
    m_gap = gap;
}

void PdfCanvas::Paint(const RenderColor& color) {
    SetColor(m_fill, color, false);
    // The page's flip maps this rectangle onto itself, so it covers the whole page.
    m_ops += "0 0 " + std::to_string(m_width) + ' ' + std::to_string(m_height) + " re f\n";
    Drain();
}

void PdfCanvas::StrokeLines(const LineStyle& style, const PathPoint* points, std::size_t n) {
    if (n == 0)
        return;
    SetColor(m_stroke, style.color, true);
    SetLineWidth(style.width);
    SetDash(style.dash, style.gap);
    // A path must begin with a move, so the first point is one whatever its flag says.
    for (std::size_t i = 0; i < n; ++i)
        Point(points[i].x, points[i].y, points[i].move || i == 0 ? "m\n" : "l\n");
    m_ops += "S\n";
    Drain();
}

// PDF sets no state between a path and its painting.
void PdfCanvas::SetShapeStyle(const ShapeStyle& style) {
    // The conditions here match those of PaintPath: a colour is set only if it will be used.
    if (style.fill.a)
        SetColor(m_fill, style.fill, false);
    if (style.outlineWidth > 0) {
        SetColor(m_stroke, style.outline, true);
        SetLineWidth(style.outlineWidth);
        // Outlines are solid, so a dash left by StrokeLines has to be cleared.
        SetDash(0, 0);
    }
}

void PdfCanvas::PaintPath(const ShapeStyle& style) {
    const bool fill = style.fill.a != 0, outline = style.outlineWidth > 0;
    // B fills and then strokes the same path; n drops a path that has neither fill nor outline, so
    // that it does not run on into the next one.
    m_ops += fill && outline ? "B\n" : fill ? "f\n" : outline ? "S\n" : "n\n";
    Drain();
}

void PdfCanvas::Circles(const ShapeStyle& style, const PictureSpot* centres, std::size_t n,
                        double radius) {
    if (n == 0)
        return;
    SetShapeStyle(style);
    // For a radius of 10 the control points lie 5.52 from the quarter's ends, along the tangents.
    const double k = kArc * radius;
    for (std::size_t i = 0; i < n; ++i) {
        const double x = centres[i].x, y = centres[i].y;
        Point(x + radius, y, "m\n");
        // Each row is a quarter: two control points and an end, where the next row starts. From
        // the rightmost point the circle runs through the bottom, left and top of the page as
        // seen. All circles turn the same way, so under the nonzero rule overlapping ones fill as
        // one area, and a translucent fill is laid on once.
        const double curves[4][6] = {
            {x + radius, y + k, x + k, y + radius, x, y + radius},
            {x - k, y + radius, x - radius, y + k, x - radius, y},
            {x - radius, y - k, x - k, y - radius, x, y - radius},
            {x + k, y - radius, x + radius, y - k, x + radius, y},
        };
        for (const auto& c : curves) {
            for (const double v : c)
                Number(v);
            m_ops += "c\n";
        }
        m_ops += "h\n";
    }
    PaintPath(style);
}

void PdfCanvas::Squares(const ShapeStyle& style, const PictureSpot* centres, std::size_t n,
                        double halfSide) {
    if (n == 0)
        return;
    SetShapeStyle(style);
    for (std::size_t i = 0; i < n; ++i) {
        // re takes a corner and a size, not two corners.
        Point(centres[i].x - halfSide, centres[i].y - halfSide, "");
        Point(2 * halfSide, 2 * halfSide, "re\n");
    }
    PaintPath(style);
}

void PdfCanvas::Rectangle(const ShapeStyle& style, double x, double y, double width,
                          double height) {
    SetShapeStyle(style);
    Point(x, y, "");
    Point(width, height, "re\n");
    PaintPath(style);
}

// The text matrix turns the page's y down back up, so that the glyphs stand
// upright.
void PdfCanvas::TextObject(double x, double y, double size, const std::string& bytes) {
    m_ops += "BT /F1 ";
    Number(size);
    m_ops += "Tf 1 0 0 -1 ";
    Point(x, y, "Tm ");
    AppendPdfString(m_ops, bytes);
    m_ops += " Tj ET\n";
}

void PdfCanvas::Text(double x, double y, double size, const RenderColor& color,
                     const std::string& text) {
    SetColor(m_fill, color, false);
    bool whole = false;
    const std::string bytes = WinAnsiBytes(text, whole);
    // Text that WinAnsiBytes does not report as whole is drawn as filled outlines where these can
    // be had. Otherwise, as in a build without cairo, the font draws the bytes there are.
    if (!whole && AppendTextOutline(m_ops, x, y, size, text)) {
        // Render mode 3 shows nothing: the text lies unseen over its outlines, where a reader can
        // still select or search it. q and Q keep the mode from reaching later text, and nothing
        // between them changes the remembered colours, width or dash.
        m_ops += "f\nq 3 Tr\n";
        TextObject(x, y, size, bytes);
        m_ops += "Q\n";
    } else {
        TextObject(x, y, size, bytes);
    }
    Drain();
}
