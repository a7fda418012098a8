#include "schiffli/platform/profile.h"

#include <string>
#include <windows.h>

namespace {

// The system looks for a file named without a folder in the Windows folder,
// not in the current one as every other file call does.
std::wstring fullName(const wchar_t* file) {
    const DWORD need = ::GetFullPathNameW(file, 0, nullptr, nullptr);
    if (need == 0)
        return file;
    std::wstring full(need, L'\0');
    const DWORD n = ::GetFullPathNameW(file, need, full.data(), nullptr);
    if (n == 0 || n >= need)
        return file;
    full.resize(n);
    return full;
}

} // namespace

int ProfileGetInt(const wchar_t* section, const wchar_t* key, int fallback, const wchar_t* file) {
    return static_cast<int>(
        ::GetPrivateProfileIntW(section, key, fallback, fullName(file).c_str()));
}

// The system keeps the file it read last, so asking key by key reads it once.
void ProfileGetInts(const wchar_t* section, ProfileInt* keys, std::size_t count,
                    const wchar_t* file) {
    const std::wstring full = fullName(file);
    for (std::size_t i = 0; i < count; ++i)
        keys[i].value = static_cast<int>(
            ::GetPrivateProfileIntW(section, keys[i].key, keys[i].fallback, full.c_str()));
}
