#include "schiffli/platform/profile.h"

#include "schiffli/platform/file_exception.h"
#include "schiffli/platform/mem_file.h"
#include "schiffli/platform/posix/native_path.h"
#include "schiffli/platform/profile_text.h"
#include "schiffli/platform/whole_file.h"

#include <string>

int ProfileGetInt(const wchar_t* section, const wchar_t* key, int fallback, const wchar_t* file) {
    CMemFile mem;
    std::error_code cause;
    try {
        if (!ReadWholeFile(file, mem, cause))
            return fallback;
    } catch (const CFileException&) {
        return fallback;
    }
    const std::string text(reinterpret_cast<const char*>(mem.Data()), mem.GetLength());
    std::string value;
    if (!ProfileFindValue(text, ToNativePath(section), ToNativePath(key), value))
        return fallback;
    return ProfileParseInt(value);
}
