#include "tools/schiffli/batch/batch_plan.h"

#include "schiffli/platform/paths.h"
#include "tools/schiffli/formats/design_format.h"
#include "tools/schiffli/platform_files.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> folderFiles(const fs::path& folder, const std::string& extension,
                                  std::size_t& inTargetFormat) {
    std::vector<fs::path> files;
    std::vector<FolderEntry> entries;
    std::error_code ec;
    ListFolder(folder, entries, ec);
    for (const FolderEntry& entry : entries) {
        const DesignFormat* format = FindDesignFormat(entry.name);
        if (!entry.regularFile || !format)
            continue;
        if (format->extension == extension)
            ++inTargetFormat;
        else
            files.push_back(folder / entry.name);
    }
    // Names of one folder: their order is that of the names' bytes.
    std::sort(files.begin(), files.end(),
              [](const fs::path& a, const fs::path& b) { return a.native() < b.native(); });
    return files;
}

// Two spellings of an output that does not exist yet name one file. Resolving
// a path asks the system about each of its folders, so a folder is resolved
// once for all the files in it; only a file that is a link itself is
// resolved whole.
using Identity = fs::path::string_type;

class Identities {
public:
    Identity Of(const fs::path& path) {
        std::error_code ec;
        if (!path.has_filename() || fs::is_symlink(fs::symlink_status(path, ec)))
            return Resolved(path);
        const fs::path parent = path.parent_path();
        auto folder = m_folders.find(parent.native());
        if (folder == m_folders.end())
            folder = m_folders.emplace(parent.native(), Resolved(parent)).first;
        return (fs::path(folder->second) / path.filename()).native();
    }

private:
    static Identity Resolved(const fs::path& path) {
        std::error_code ec;
        const fs::path canonical = fs::weakly_canonical(path.empty() ? fs::path(".") : path, ec);
        return (ec ? path : canonical).native();
    }

    std::unordered_map<Identity, Identity> m_folders;
};

} // namespace

BatchPlan PlanBatch(const std::vector<std::string>& inputs, const std::string& extension,
                    const fs::path& outDir) {
    BatchPlan plan;
    std::vector<BatchJob>& jobs = plan.jobs;
    for (const std::string& name : inputs) {
        const fs::path input = FilePath(name);
        std::error_code ec;
        if (fs::is_directory(LongSystemPath(input), ec)) {
            for (const fs::path& file : folderFiles(input, extension, plan.inTargetFormat))
                jobs.push_back({file, {}, {}});
        } else {
            jobs.push_back(
                {input, {}, fs::exists(LongSystemPath(input), ec) ? "" : "no such file or folder"});
        }
    }
    Identities identity;
    std::map<Identity, const BatchJob*> claimed;
    for (BatchJob& job : jobs) {
        const fs::path dir = outDir.empty() ? job.input.parent_path() : outDir;
        job.output = dir / job.input.stem();
        job.output += "." + extension;
        if (!job.error.empty())
            continue;
        const Identity target = identity.Of(job.output);
        const auto earlier = claimed.find(target);
        if (earlier != claimed.end())
            job.error = DisplayPath(job.output) + " is already the output of " +
                        DisplayPath(earlier->second->input);
        else
            claimed[target] = &job;
    }
    return plan;
}
