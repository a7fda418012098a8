#include "tools/schiffli/render/render_palette.h"

#include <cctype>

namespace {

// Strong, mutually distinct colours first; none of them is the grey of the
// jumps or the near-black of the captions, so every line stays attributable.
constexpr Palette kDefault = {{
    {0xe6, 0x19, 0x4b}, {0x3c, 0xb4, 0x4b}, {0x43, 0x63, 0xd8}, {0xf5, 0x82, 0x31},
    {0x91, 0x1e, 0xb4}, {0x42, 0xd4, 0xf4}, {0xf0, 0x32, 0xe6}, {0xbf, 0xef, 0x45},
    {0x46, 0x99, 0x90}, {0x9a, 0x63, 0x24}, {0x80, 0x00, 0x00}, {0x80, 0x80, 0x00},
    {0x00, 0x00, 0x75}, {0xff, 0xe1, 0x19}, {0xfa, 0xbe, 0xd4}, {0xdc, 0xbe, 0xff},
    {0xaa, 0xff, 0xc3}, {0xff, 0xd8, 0xb1}, {0x00, 0x00, 0x00}, {0x2f, 0x4f, 0x4f},
}};

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    const char lower = char(std::tolower(static_cast<unsigned char>(c)));
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

std::string Lower(std::string text) {
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

const Palette& DefaultPalette() {
    return kDefault;
}

const RenderColor& PaletteColor(const Palette& palette, int colorNumber) {
    const int n = colorNumber % kPaletteSize;
    return palette[std::size_t(n < 0 ? n + kPaletteSize : n)];
}

std::optional<RenderColor> ParseColor(const std::string& text) {
    const std::string hex = !text.empty() && text[0] == '#' ? text.substr(1) : text;
    if (hex.size() != 6)
        return std::nullopt;
    unsigned char channel[3];
    for (int i = 0; i < 3; ++i) {
        const int high = HexDigit(hex[std::size_t(2 * i)]);
        const int low = HexDigit(hex[std::size_t(2 * i + 1)]);
        if (high < 0 || low < 0)
            return std::nullopt;
        channel[i] = static_cast<unsigned char>(high * 16 + low);
    }
    return RenderColor{channel[0], channel[1], channel[2], 255};
}

std::optional<RenderColor> ParseBackground(const std::string& text) {
    const std::string lower = Lower(text);
    if (lower == "none" || lower == "transparent")
        return RenderColor{0, 0, 0, 0};
    return ParseColor(text);
}

bool ApplyColorList(const std::string& list, Palette& palette, std::string& error) {
    Palette result = palette;
    std::size_t start = 0;
    for (int index = 0;; ++index) {
        const std::size_t comma = list.find(',', start);
        const std::string entry = list.substr(start, comma - start);
        if (index >= kPaletteSize) {
            error = "more than " + std::to_string(kPaletteSize) + " colours given";
            return false;
        }
        if (!entry.empty()) {
            const auto color = ParseColor(entry);
            if (!color) {
                error = "'" + entry + "' is not a colour (use #RRGGBB)";
                return false;
            }
            result[std::size_t(index)] = *color;
        }
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    palette = result;
    return true;
}
