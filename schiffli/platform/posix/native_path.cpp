#include "schiffli/platform/posix/native_path.h"

#include "schiffli/platform/utf8.h"

std::string ToNativePath(const wchar_t* path) {
    std::string out;
    for (; *path; ++path)
        AppendUtf8(static_cast<char32_t>(*path), out);
    return out;
}

std::wstring FromNativePath(const std::string& path) {
    std::wstring out;
    for (std::size_t i = 0; i < path.size();) {
        char32_t c = 0;
        const std::size_t n = DecodeUtf8(path.data() + i, path.size() - i, c);
        out += n ? static_cast<wchar_t>(c) : wchar_t(0xFFFD);
        i += n ? n : 1;
    }
    return out;
}
