#include "tools/schiffli/render/render_caption.h"

#include "schiffli/platform/utf8.h"

#include <cstdio>
#include <string>

std::string ValidUtf8(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = 0;
        const std::size_t n = DecodeUtf8(text.data() + i, text.size() - i, c);
        if (n) {
            out.append(text, i, n);
            i += n;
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
