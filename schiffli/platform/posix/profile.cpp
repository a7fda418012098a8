#include "schiffli/platform/profile.h"

#include "schiffli/platform/atomic_file.h"
#include "schiffli/platform/file.h"
#include "schiffli/platform/file_exception.h"
#include "schiffli/platform/posix/native_path.h"
#include "schiffli/platform/posix/profile_text.h"

#include <string>

namespace {

bool readAll(const wchar_t* file, std::string& text) {
    CFile f;
    if (!f.Open(file, CFile::modeRead))
        return false;
    char buf[4096];
    for (std::size_t n; (n = f.Read(buf, sizeof buf)) > 0;)
        text.append(buf, n);
    return true;
}

} // namespace

int ProfileGetInt(const wchar_t* section, const wchar_t* key, int fallback, const wchar_t* file) {
    std::string text;
    try {
        if (!readAll(file, text))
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
        readAll(file, text);
        const std::string updated =
            ProfileSetValue(text, ToNativePath(section), ToNativePath(key), ToNativePath(value));
        CAtomicFile out;
        if (!out.Open(file))
            return false;
        out.Write(updated.data(), updated.size());
        out.Commit();
    } catch (const CFileException&) {
        return false;
    }
    return true;
}
