#include "schiffli/platform/profile.h"

#include <windows.h>

int ProfileGetInt(const wchar_t* section, const wchar_t* key, int fallback, const wchar_t* file) {
    return static_cast<int>(::GetPrivateProfileIntW(section, key, fallback, file));
}
