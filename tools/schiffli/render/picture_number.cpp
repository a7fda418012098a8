#include "tools/schiffli/render/picture_number.h"

#include <charconv>
#include <cmath>

void AppendHundredths(std::string& text, double v) {
    const long long hundredths = std::llround(v * 100);
    const unsigned long long magnitude = hundredths < 0
                                             ? 0ULL - static_cast<unsigned long long>(hundredths)
                                             : static_cast<unsigned long long>(hundredths);
    char digits[32];
    char* end = digits;
    if (hundredths < 0)
        *end++ = '-';
    end = std::to_chars(end, digits + sizeof digits, magnitude / 100).ptr;
    const unsigned fraction = unsigned(magnitude % 100);
    if (fraction) {
        *end++ = '.';
        *end++ = char('0' + fraction / 10);
        if (fraction % 10)
            *end++ = char('0' + fraction % 10);
    }
    text.append(digits, end);
}
