#include "schiffli/platform/paths.h"

#include <system_error>
#include <vector>

// One level only: the standard library's recursive removal does not come
// back on Windows for a folder past the classic path limit.
void RemoveFolderOfFiles(const std::filesystem::path& folder) {
    std::vector<FolderEntry> entries;
    std::error_code ec;
    if (ListFolder(folder, entries, ec))
        for (const FolderEntry& entry : entries)
            std::filesystem::remove(LongSystemPath(folder / entry.name), ec);
    std::filesystem::remove(LongSystemPath(folder), ec);
}
