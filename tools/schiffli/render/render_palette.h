#ifndef SCHIFFLI_TOOLS_RENDER_PALETTE_H
#define SCHIFFLI_TOOLS_RENDER_PALETTE_H

#include "schiffli/t15/t15_layout.h"

#include <array>
#include <optional>
#include <string>

// An 8-bit colour; alpha 0 is "no colour" (a transparent background).
struct RenderColor {
    unsigned char r = 0, g = 0, b = 0, a = 255;

    bool operator==(const RenderColor& o) const {
        return r == o.r && g == o.g && b == o.b && a == o.a;
    }
    bool operator!=(const RenderColor& o) const { return !(*this == o); }
};

// One colour per colour number of the machine; higher numbers wrap around.
constexpr int kPaletteSize = kT15ColorCount;
using Palette = std::array<RenderColor, kPaletteSize>;

// Colours that are not taken from the palette.
constexpr RenderColor kInkColor{0x33, 0x33, 0x33, 255};
constexpr RenderColor kJumpColor{0x9a, 0x9a, 0x9a, 255};
constexpr RenderColor kBorerColor{0xff, 0xbe, 0x00, 140};
constexpr RenderColor kHoleColor{0x5a, 0x3a, 0x00, 255};

const Palette& DefaultPalette();
const RenderColor& PaletteColor(const Palette& palette, int colorNumber);

// "#RRGGBB" or "RRGGBB".
std::optional<RenderColor> ParseColor(const std::string& text);

// A colour, or "none"/"transparent".
std::optional<RenderColor> ParseBackground(const std::string& text);

// A comma-separated list whose entry i replaces colour i; an empty entry
// keeps the colour it stands for, so ",,#ff0000" changes colour 2 only.
bool ApplyColorList(const std::string& list, Palette& palette, std::string& error);

#endif
