#include "schiffli/platform/posix/native_path.h"

std::string ToNativePath(const wchar_t* path) {
    std::string out;
    for (; *path; ++path) {
        auto c = static_cast<unsigned long>(*path);
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            c = 0xFFFD;
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::wstring FromNativePath(const std::string& path) {
    std::wstring out;
    for (std::size_t i = 0; i < path.size();) {
        const auto b = static_cast<unsigned char>(path[i]);
        int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
        unsigned long c = extra == 3 ? b & 0x07 : extra == 2 ? b & 0x0F : extra == 1 ? b & 0x1F : b;
        if (b >= 0x80 && extra == 0) {
            out += wchar_t(0xFFFD);
            ++i;
            continue;
        }
        ++i;
        for (; extra > 0 && i < path.size(); --extra, ++i) {
            const auto cb = static_cast<unsigned char>(path[i]);
            if ((cb & 0xC0) != 0x80)
                break;
            c = (c << 6) | (cb & 0x3F);
        }
        out += extra == 0 ? wchar_t(c) : wchar_t(0xFFFD);
    }
    return out;
}
