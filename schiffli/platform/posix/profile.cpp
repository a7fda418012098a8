#include "schiffli/platform/profile.h"

#include "schiffli/platform/file_exception.h"
#include "schiffli/platform/mem_file.h"
#include "schiffli/platform/posix/native_path.h"
#include "schiffli/platform/profile_text.h"
#include "schiffli/platform/whole_file.h"

#include <string>

namespace {

// The whole file as text; false when there is none to read.
bool ReadProfileText(const wchar_t* file, std::string& text) {
    CMemFile mem;
    std::error_code cause;
    try {
        if (!ReadWholeFile(file, mem, cause))
            return false;
    } catch (const CFileException&) {
        return false;
    }
    text.assign(reinterpret_cast<const char*>(mem.Data()), mem.GetLength());
    return true;
}

int FindInt(const std::string& text, const std::string& section, const wchar_t* key,
            int fallback) {
    std::string value;
    if (!ProfileFindValue(text, section, ToNativePath(key), value))
        return fallback;
    return ProfileParseInt(value);
}

} // namespace

int ProfileGetInt(const wchar_t* section, const wchar_t* key, int fallback, const wchar_t* file) {
    std::string text;
    if (!ReadProfileText(file, text))
        return fallback;
    return FindInt(text, ToNativePath(section), key, fallback);
}

void ProfileGetInts(const wchar_t* section, ProfileInt* keys, std::size_t count,
                    const wchar_t* file) {
    std::string text;
    const bool found = ReadProfileText(file, text);
    const std::string name = ToNativePath(section);
    for (std::size_t i = 0; i < count; ++i)
        keys[i].value = found ? FindInt(text, name, keys[i].key, keys[i].fallback) : keys[i].fallback;
}
