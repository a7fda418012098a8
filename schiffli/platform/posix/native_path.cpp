/*
 * Converts paths between wide strings and UTF-8 bytes, one character at a time, with a reserved
 * range for bytes that do not decode.
 */
#include "schiffli/platform/posix/native_path.h"

#include "schiffli/platform/utf8.h"

namespace {

// Lone low surrogates, which no UTF-8 text holds, carry the stray bytes.
constexpr char32_t kStrayByteBase = 0xDC00;

// Bytes below 0x80 are ASCII and decode by themselves, so the range starts there.
bool isStrayByte(char32_t c) {
    return c >= kStrayByteBase + 0x80 && c <= kStrayByteBase + 0xFF;
}

} // namespace

std::string ToNativePath(const wchar_t* path) {
    std::string out;
    for (; *path; ++path) {
        const auto c = static_cast<char32_t>(*path);
        if (isStrayByte(c))
            out += static_cast<char>(c - kStrayByteBase);
        else
            AppendUtf8(c, out);
    }
    return out;
}

std::wstring FromNativePath(const std::string& path) {
    std::wstring out;
    for (std::size_t i = 0; i < path.size();) {
        char32_t c = 0;
        const std::size_t n = DecodeUtf8(path.data() + i, path.size() - i, c);
        // A lone byte 0xE9 becomes 0xDC00 + 0xE9 = 0xDCE9, from which ToNativePath subtracts the
        // base to get 0xE9 back.
        if (n == 0)
            c = kStrayByteBase + static_cast<unsigned char>(path[i]);
        out += static_cast<wchar_t>(c);
        i += n ? n : 1;
    }
    return out;
}
