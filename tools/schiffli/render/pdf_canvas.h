#ifndef SCHIFFLI_TOOLS_RENDER_PDF_CANVAS_H
#define SCHIFFLI_TOOLS_RENDER_PDF_CANVAS_H

#include "tools/schiffli/render/deflate_stream.h"
#include "tools/schiffli/render/pdf_document.h"
#include "tools/schiffli/render/render_canvas.h"

#include <bitset>
#include <cstdint>
#include <iosfwd>
#include <string>

// A one-page PDF whose page is compressed and written as it is drawn, a few
// kilobytes at a time, so that memory does not grow with the picture. Text
// is in the standard Helvetica; text beyond its encoding is drawn as glyph
// outlines where the build can (pdf_text_outline.h), with the text unseen
// above them for search.
class PdfCanvas : public Canvas {
public:
    // title: valid UTF-8, none when empty.
    PdfCanvas(std::ostream& out, int width, int height, const std::string& title);
    PdfCanvas(const PdfCanvas&) = delete;
    PdfCanvas& operator=(const PdfCanvas&) = delete;

    // Ends the page and the file; nothing may be drawn after it. False with
    // the cause in error when the page could not be compressed.
    bool Finish(std::string& error);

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
    void Point(double x, double y, const char* op);
    void SetColor(RenderColor& current, const RenderColor& color, bool stroke);
    void SetLineWidth(double width);
    void SetDash(double dash, double gap);
    void SetShapeStyle(const ShapeStyle& style);
    // Fills and outlines the path just built, as the style asks.
    void PaintPath(const ShapeStyle& style);
    void TextObject(double x, double y, double size, const std::string& bytes);
    void Drain(bool always = false);
    void WriteResources();

    PdfDocument m_document;
    std::uint64_t m_streamBytes = 0;
    DeflateStream m_stream;
    std::string m_ops;
    int m_width, m_height;
    std::string m_title;
    RenderColor m_stroke{0, 0, 0, 255};
    RenderColor m_fill{0, 0, 0, 255};
    double m_lineWidth = 1;
    double m_dash = 0, m_gap = 0;
    std::bitset<256> m_strokeAlphas, m_fillAlphas;
};

#endif
