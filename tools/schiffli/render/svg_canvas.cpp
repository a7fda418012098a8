#include "tools/schiffli/render/svg_canvas.h"

#include "tools/schiffli/render/picture_number.h"

#include <cstdio>
#include <ostream>

namespace {

constexpr std::size_t kDrainBytes = 1 << 16;

} // namespace

SvgCanvas::SvgCanvas(std::ostream& out, int width, int height, const std::string& title)
    : m_out(out) {
    m_text.reserve(kDrainBytes + 4096);
    m_text += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\"";
    Attribute("width", width);
    Attribute("height", height);
    m_text += " viewBox=\"0 0 ";
    Number(width);
    m_text += ' ';
    Number(height);
    m_text += "\">\n";
    if (!title.empty()) {
        m_text += "<title>";
        Escaped(title);
        m_text += "</title>\n";
    }
    m_text += "<g stroke-linecap=\"round\" stroke-linejoin=\"round\">\n";
}

void SvgCanvas::Finish() {
    m_text += "</g>\n</svg>\n";
    Drain(true);
}

void SvgCanvas::Drain(bool always) {
    if (!always && m_text.size() < kDrainBytes)
        return;
    m_out.write(m_text.data(), std::streamsize(m_text.size()));
    m_text.clear();
}

void SvgCanvas::Number(double v) {
    AppendHundredths(m_text, v);
}

void SvgCanvas::Attribute(const char* name, double v) {
    m_text += ' ';
    m_text += name;
    m_text += "=\"";
    Number(v);
    m_text += '"';
}

void SvgCanvas::Paint(const char* name, const RenderColor& color) {
    char text[64];
    std::snprintf(text, sizeof text, " %s=\"#%02x%02x%02x\"", name, color.r, color.g, color.b);
    m_text += text;
    if (color.a != 255) {
        m_text += ' ';
        m_text += name;
        m_text += "-opacity=\"";
        Number(color.a / 255.0);
        m_text += '"';
    }
}

void SvgCanvas::Paint(const RenderColor& color) {
    m_text += "<rect width=\"100%\" height=\"100%\"";
    Paint("fill", color);
    m_text += "/>\n";
    Drain();
}

void SvgCanvas::StrokeLines(const LineStyle& style, const PathPoint* points, std::size_t n) {
    m_text += "<path fill=\"none\"";
    Paint("stroke", style.color);
    Attribute("stroke-width", style.width);
    if (style.dash > 0) {
        m_text += " stroke-dasharray=\"";
        Number(style.dash);
        m_text += ' ';
        Number(style.gap);
        m_text += '"';
    }
    m_text += " d=\"";
    for (std::size_t i = 0; i < n; ++i) {
        m_text += points[i].move ? 'M' : 'L';
        Number(points[i].x);
        m_text += ' ';
        Number(points[i].y);
    }
    m_text += "\"/>\n";
    Drain();
}

void SvgCanvas::ShapeStyleAttributes(const ShapeStyle& style) {
    if (style.fill.a)
        Paint("fill", style.fill);
    else
        m_text += " fill=\"none\"";
    if (style.outlineWidth > 0) {
        Paint("stroke", style.outline);
        Attribute("stroke-width", style.outlineWidth);
    }
}

void SvgCanvas::Circles(const ShapeStyle& style, const PictureSpot* centres, std::size_t n,
                        double radius) {
    m_text += "<path";
    ShapeStyleAttributes(style);
    m_text += " d=\"";
    for (std::size_t i = 0; i < n; ++i) {
        // Two half circles from the leftmost point.
        m_text += 'M';
        Number(centres[i].x - radius);
        m_text += ' ';
        Number(centres[i].y);
        for (double dx : {2 * radius, -2 * radius}) {
            m_text += 'a';
            Number(radius);
            m_text += ' ';
            Number(radius);
            m_text += " 0 1 0 ";
            Number(dx);
            m_text += " 0";
        }
        m_text += 'z';
    }
    m_text += "\"/>\n";
    Drain();
}

void SvgCanvas::Squares(const ShapeStyle& style, const PictureSpot* centres, std::size_t n,
                        double halfSide) {
    m_text += "<path";
    ShapeStyleAttributes(style);
    m_text += " d=\"";
    for (std::size_t i = 0; i < n; ++i) {
        m_text += 'M';
        Number(centres[i].x - halfSide);
        m_text += ' ';
        Number(centres[i].y - halfSide);
        m_text += 'h';
        Number(2 * halfSide);
        m_text += 'v';
        Number(2 * halfSide);
        m_text += 'h';
        Number(-2 * halfSide);
        m_text += 'z';
    }
    m_text += "\"/>\n";
    Drain();
}

void SvgCanvas::Rectangle(const ShapeStyle& style, double x, double y, double width,
                          double height) {
    m_text += "<rect";
    Attribute("x", x);
    Attribute("y", y);
    Attribute("width", width);
    Attribute("height", height);
    ShapeStyleAttributes(style);
    m_text += "/>\n";
    Drain();
}

void SvgCanvas::Text(double x, double y, double size, const RenderColor& color,
                     const std::string& text) {
    m_text += "<text font-family=\"sans-serif\"";
    Attribute("x", x);
    Attribute("y", y);
    Attribute("font-size", size);
    Paint("fill", color);
    m_text += '>';
    Escaped(text);
    m_text += "</text>\n";
    Drain();
}

// XML 1.0 allows no control characters but tab, line feed and return.
void SvgCanvas::Escaped(const std::string& text) {
    for (const char c : text) {
        switch (c) {
        case '<':
            m_text += "&lt;";
            break;
        case '>':
            m_text += "&gt;";
            break;
        case '&':
            m_text += "&amp;";
            break;
        case '"':
            m_text += "&quot;";
            break;
        default:
            m_text += static_cast<unsigned char>(c) < 0x20 && c != '\t' ? '?' : c;
        }
    }
}
