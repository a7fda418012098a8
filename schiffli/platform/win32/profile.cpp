#include "schiffli/platform/profile.h"

#include "schiffli/platform/win32/long_path.h"

#include <string>
#include <windows.h>

namespace {

// The system looks for a file named without a folder in the Windows folder,
// not in the current one as every other file call does.
std::wstring fullName(const wchar_t* file) {
    const std::wstring full = FullPathName(file);
    return full.empty() ? std::wstring(file) : full;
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
