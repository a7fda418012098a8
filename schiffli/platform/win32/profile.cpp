#include "schiffli/platform/profile.h"

#include <windows.h>

int ProfileGetInt(const wchar_t* section, const wchar_t* key, int fallback, const wchar_t* file) {
    return static_cast<int>(::GetPrivateProfileIntW(section, key, fallback, file));
}

bool ProfileWriteString(const wchar_t* section, const wchar_t* key, const wchar_t* value,
                        const wchar_t* file) {
    return ::WritePrivateProfileStringW(section, key, value, file) != 0;
}
