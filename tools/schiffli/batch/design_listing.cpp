#include "tools/schiffli/batch/design_listing.h"

#include "schiffli/platform/paths.h"
#include "tools/schiffli/formats/design_format.h"
#include "tools/schiffli/formats/file_kind.h"
#include "tools/schiffli/platform_files.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace {

void addFolderFiles(const fs::path& folder, const std::string& skipExtension,
                    std::vector<ListedInput>& listed, std::size_t& skipped) {
    std::vector<ListedInput> files;
    std::vector<FolderEntry> entries;
    std::error_code ec;
    ListFolder(folder, entries, ec);
    for (const FolderEntry& entry : entries) {
        const DesignFormat* format = FileKindOf(entry.name).design;
        if (!entry.regularFile || !format)
            continue;
        if (format->extension == skipExtension)
            ++skipped;
        else
            files.push_back({folder / entry.name, {}});
    }
    // Names of one folder: their order is that of the names' bytes.
    std::sort(files.begin(), files.end(), [](const ListedInput& a, const ListedInput& b) {
        return a.path.native() < b.path.native();
    });
    listed.insert(listed.end(), files.begin(), files.end());
}

} // namespace

std::vector<ListedInput> ListDesignInputs(const std::vector<std::string>& inputs,
                                          const std::string& skipExtension, std::size_t* skipped) {
    std::vector<ListedInput> listed;
    std::size_t passedOver = 0;
    for (const std::string& name : inputs) {
        const fs::path input = FilePath(name);
        std::error_code ec;
        if (fs::is_directory(LongSystemPath(input), ec))
            addFolderFiles(input, skipExtension, listed, passedOver);
        else
            listed.push_back(
                {input, fs::exists(LongSystemPath(input), ec) ? "" : "no such file or folder"});
    }
    if (skipped)
        *skipped += passedOver;
    return listed;
}

std::string NoDesignFilesIn(const std::vector<std::string>& inputs) {
    std::string names;
    for (const std::string& input : inputs)
        names += (names.empty() ? "" : ", ") + DisplayPath(FilePath(input));
    return names + ": no design files in " + (inputs.size() == 1 ? "it" : "them");
}
