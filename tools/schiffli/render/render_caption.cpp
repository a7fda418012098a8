#include "tools/schiffli/render/render_caption.h"

#include <cstdio>
#include <string>

std::string ValidUtf8(const std::string& text) {
    static const unsigned long kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80             ? 1
                           : (lead & 0xE0) == 0xC0 ? 2
                           : (lead & 0xF0) == 0xE0 ? 3
                           : (lead & 0xF8) == 0xF0 ? 4
                                                   : 0;
        bool valid = length > 0 && i + std::size_t(length) <= text.size();
        unsigned long code = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + std::size_t(k)]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        valid = valid && code >= kSmallest[length] && code <= 0x10FFFF &&
                (code < 0xD800 || code > 0xDFFF);
        if (valid) {
            out.append(text, i, std::size_t(length));
            i += std::size_t(length);
        } else {
            out += '?';
            ++i;
        }
    }
    return out;
}

namespace {

std::string Count(int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

} // namespace

std::string Caption(const std::string& title, const NeedleFigures& f) {
    std::string caption = title.empty() ? "" : ValidUtf8(title) + ": ";
    caption += Count(f.total.stitches, "stitch", "stitches") + ", ";
    if (f.stops)
        caption += Count(f.stops, "stop", "stops") + ", ";
    if (f.holes)
        caption += Count(f.holes, "hole", "holes") + ", ";
    char size[64];
    std::snprintf(size, sizeof size, "%.1f x %.1f mm", (f.maxX - f.minX) * kMillimetresPerUnit,
                  (f.maxY - f.minY) * kMillimetresPerUnit);
    return caption + size;
}
