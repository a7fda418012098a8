#include "schiffli/needles/saurer_file_name.h"

#include "schiffli/host/string_utils.h"

#include <cwchar>
#include <vector>

namespace {

// Room for a path part or a whole name, terminating zero included.
constexpr std::size_t kMaxName = 260;

} // namespace

std::wstring makeSaurerFileName(const wchar_t* path, const wchar_t* ext) {
    if (!path)
        return std::wstring();
    // The four parts make up the path: a longer one has a part too long.
    const std::size_t room = std::wcslen(path) + 1;
    if (room > 4 * kMaxName)
        return std::wstring();
    // Buffers as long as the path cut no part, so a part too long is seen.
    std::vector<wchar_t> drive(room), dir(room), name(room), oldExt(room);
    StringUtils::splitPath(path, drive.data(), int(room), dir.data(), int(room), name.data(),
                           int(room), oldExt.data(), int(room));
    for (const auto* part : {&drive, &dir, &name, &oldExt})
        if (std::wcslen(part->data()) + 1 > kMaxName)
            return std::wstring();
    std::wstring result = drive.data();
    result += dir.data();
    result += name.data();
    const wchar_t* newExt = ext ? ext : L".PSR";
    if (*newExt && *newExt != L'.')
        result += L'.';
    result += newExt;
    if (result.size() + 1 > kMaxName)
        return std::wstring();
    return result;
}
