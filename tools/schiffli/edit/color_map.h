#ifndef SCHIFFLI_TOOLS_EDIT_COLOR_MAP_H
#define SCHIFFLI_TOOLS_EDIT_COLOR_MAP_H

#include "tools/schiffli/formats/design.h"

#include <array>
#include <string>

// New colour numbers for old ones; a colour not named keeps its number.
// All are renumbered at once: 1=2,2=1 swaps two colours.
struct ColorMap {
    std::array<unsigned char, 256> to{};
    ColorMap();
};

// "1=3,2=1": FROM=TO pairs of colour numbers 0 to 255, each FROM once.
// False, with the fault, when the text is not that.
bool ParseColorMap(const std::string& text, ColorMap& map, std::string& error);

// The colour of every stitch; the machine records stay as they are.
void RenumberColors(Design& design, const ColorMap& map);

#endif
