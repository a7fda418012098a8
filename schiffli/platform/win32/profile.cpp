#include "schiffli/platform/profile.h"

#include <windows.h>

int ProfileGetInt(const wchar_t* section, const wchar_t* key, int fallback, const wchar_t* file) {
    return static_cast<int>(::GetPrivateProfileIntW(section, key, fallback, file));
}

// The system keeps the file it read last, so asking key by key reads it once.
void ProfileGetInts(const wchar_t* section, ProfileInt* keys, std::size_t count,
                    const wchar_t* file) {
    for (std::size_t i = 0; i < count; ++i)
        keys[i].value = ProfileGetInt(section, keys[i].key, keys[i].fallback, file);
}
