#include "schiffli/platform/profile.h"

#include "schiffli/platform/mem_file.h"
#include "schiffli/platform/profile_text.h"
#include "schiffli/platform/utf8.h"
#include "schiffli/platform/whole_file.h"

#include <string>

namespace {

#if defined(_WIN32)
constexpr char kLineEnd[] = "\r\n";
#else
constexpr char kLineEnd[] = "\n";
#endif

std::string narrow(const wchar_t* text) {
    std::string out;
    for (; *text; ++text)
        AppendUtf8(static_cast<char32_t>(*text), out);
    return out;
}

} // namespace

// The whole text is made first and written as one file, so that processes
// creating it at once cannot lose each other's keys.
bool ProfileCreate(const wchar_t* section, const ProfileEntry* entries, std::size_t count,
                   const wchar_t* file) {
    const std::string name = narrow(section);
    std::string text = "[" + name + "]" + kLineEnd;
    for (std::size_t i = 0; i < count; ++i)
        text = ProfileSetValue(text, name, narrow(entries[i].key), narrow(entries[i].value));
    CMemFile mem;
    mem.Write(text.data(), text.size());
    std::error_code cause;
    return ReplaceWholeFile(file, mem, cause);
}
