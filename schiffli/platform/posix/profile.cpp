#include "schiffli/platform/profile.h"

#include "schiffli/platform/file_exception.h"
#include "schiffli/platform/mem_file.h"
#include "schiffli/platform/posix/native_path.h"
#include "schiffli/platform/posix/profile_text.h"
#include "schiffli/platform/whole_file.h"

#include <string>

namespace {

// The whole file as text; false when there is no file to read.
bool readText(const wchar_t* file, std::string& text) {
    CMemFile mem;
    std::error_code cause;
    if (!ReadWholeFile(file, mem, cause))
        return false;
    text.assign(reinterpret_cast<const char*>(mem.Data()), mem.GetLength());
    return true;
}

} // namespace

int ProfileGetInt(const wchar_t* section, const wchar_t* key, int fallback, const wchar_t* file) {
    std::string text;
    try {
        if (!readText(file, text))
            return fallback;
    } catch (const CFileException&) {
        return fallback;
    }
    std::string value;
    if (!ProfileFindValue(text, ToNativePath(section), ToNativePath(key), value))
        return fallback;
    return ProfileParseInt(value);
}

bool ProfileWriteString(const wchar_t* section, const wchar_t* key, const wchar_t* value,
                        const wchar_t* file) {
    std::string text;
    try {
        readText(file, text);
    } catch (const CFileException&) {
        return false;
    }
    const std::string updated =
        ProfileSetValue(text, ToNativePath(section), ToNativePath(key), ToNativePath(value));
    CMemFile mem;
    mem.Write(updated.data(), updated.size());
    std::error_code cause;
    return ReplaceWholeFile(file, mem, cause);
}
