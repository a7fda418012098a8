#include "tools/schiffli/printable.h"

#include "schiffli/platform/utf8.h"

namespace {

void appendHex(std::string& out, const char* prefix, unsigned value, int digits) {
    static const char kHex[] = "0123456789abcdef";
    out += prefix;
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
        out += kHex[(value >> shift) & 0xF];
}

void appendEscaped(std::string& out, char32_t c) {
    switch (c) {
    case '\n':
        out += "\\n";
        return;
    case '\r':
        out += "\\r";
        return;
    case '\t':
        out += "\\t";
        return;
    default:
        appendHex(out, c < 0x80 ? "\\x" : "\\u", unsigned(c), c < 0x80 ? 2 : 4);
    }
}

bool isControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

} // namespace

std::string PrintableCut(std::string_view text, std::size_t most) {
    std::string out;
    std::size_t at = 0;
    for (std::size_t shown = 0; at < text.size() && shown < most; ++shown) {
        char32_t c = 0;
        const std::size_t length = DecodeUtf8(text.data() + at, text.size() - at, c);
        if (length == 0)
            appendHex(out, "\\x", static_cast<unsigned char>(text[at]), 2);
        else if (isControl(c))
            appendEscaped(out, c);
        else
            out.append(text, at, length);
        at += length == 0 ? 1 : length;
    }
    if (at < text.size())
        out += "...";
    return out;
}

std::string Printable(std::string_view text) {
    return PrintableCut(text, text.size());
}

std::string Quoted(std::string_view text) {
    return '"' + PrintableCut(text, kQuotedMost) + '"';
}
