#include "tools/schiffli/edit/color_map.h"

#include <cctype>
#include <sstream>

namespace {

bool colorNumber(const std::string& text, int& value) {
    if (text.empty() || text.size() > 3)
        return false;
    for (const char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    value = std::stoi(text);
    return value <= 255;
}

} // namespace

ColorMap::ColorMap() {
    for (std::size_t c = 0; c < to.size(); ++c)
        to[c] = static_cast<unsigned char>(c);
}

bool ParseColorMap(const std::string& text, ColorMap& map, std::string& error) {
    map = ColorMap();
    std::array<bool, 256> named{};
    std::stringstream pairs(text);
    std::string pair;
    bool any = false;
    while (std::getline(pairs, pair, ',')) {
        const std::size_t equals = pair.find('=');
        int from = 0, to = 0;
        if (equals == std::string::npos || !colorNumber(pair.substr(0, equals), from) ||
            !colorNumber(pair.substr(equals + 1), to)) {
            error = "'" + pair + "' is no FROM=TO of colour numbers 0 to 255";
            return false;
        }
        if (named[std::size_t(from)]) {
            error = "colour " + std::to_string(from) + " is named twice";
            return false;
        }
        named[std::size_t(from)] = true;
        map.to[std::size_t(from)] = static_cast<unsigned char>(to);
        any = true;
    }
    if (!any || text.back() == ',') {
        error = "expected FROM=TO pairs, e.g. 1=3,2=1";
        return false;
    }
    return true;
}

void RenumberColors(Design& design, const ColorMap& map) {
    for (int i = 0; i < design.length(); ++i)
        design[i].setColor(map.to[design[i].getColor()]);
}
