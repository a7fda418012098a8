#include "tools/schiffli/render/pdf_text.h"

#include "schiffli/platform/utf8.h"

#include <cstdio>

namespace {

// The code points of WinAnsi's bytes 0x80 to 0x9f; 0 where it has none.
constexpr char16_t kWinAnsiHigh[32] = {
    0x20ac, 0,      0x201a, 0x0192, 0x201e, 0x2026, 0x2020, 0x2021, 0x02c6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017d, 0,      0,      0x2018, 0x2019, 0x201c, 0x201d, 0x2022,
    0x2013, 0x2014, 0x02dc, 0x2122, 0x0161, 0x203a, 0x0153, 0,      0x017e, 0x0178};

// Control characters have no glyph in the font.
int WinAnsiByte(char32_t c) {
    if ((c >= 0x20 && c < 0x7f) || (c >= 0xa0 && c <= 0xff))
        return int(c);
    for (int i = 0; i < 32; ++i)
        if (kWinAnsiHigh[i] && kWinAnsiHigh[i] == c)
            return 0x80 + i;
    return -1;
}

void AppendUtf16Unit(std::string& out, unsigned unit) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "%04X", unit & 0xffffu);
    out += hex;
}

} // namespace

std::string WinAnsiBytes(const std::string& text, bool& whole) {
    std::string bytes;
    whole = true;
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = 0;
        const std::size_t n = DecodeUtf8(text.data() + i, text.size() - i, c);
        i += n ? n : 1;
        const int byte = n ? WinAnsiByte(c) : -1;
        whole = whole && byte >= 0;
        bytes += byte >= 0 ? char(byte) : '?';
    }
    return bytes;
}

void AppendPdfString(std::string& out, const std::string& bytes) {
    out += '(';
    for (const char c : bytes) {
        // A reader takes a bare line end in a string for a newline.
        if (c == '\r' || c == '\n') {
            out += c == '\r' ? "\\r" : "\\n";
            continue;
        }
        if (c == '(' || c == ')' || c == '\\')
            out += '\\';
        out += c;
    }
    out += ')';
}

void AppendPdfTextString(std::string& out, const std::string& text) {
    bool ascii = true;
    for (const char c : text)
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii) {
        AppendPdfString(out, text);
        return;
    }
    out += "<FEFF";
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = 0;
        const std::size_t n = DecodeUtf8(text.data() + i, text.size() - i, c);
        i += n ? n : 1;
        if (!n)
            c = U'?';
        if (c >= 0x10000) {
            AppendUtf16Unit(out, 0xd800u + ((c - 0x10000u) >> 10));
            AppendUtf16Unit(out, 0xdc00u + ((c - 0x10000u) & 0x3ffu));
        } else {
            AppendUtf16Unit(out, unsigned(c));
        }
    }
    out += '>';
}
