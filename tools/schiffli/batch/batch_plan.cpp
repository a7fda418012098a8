#include "tools/schiffli/batch/batch_plan.h"

#include "schiffli/platform/paths.h"
#include "tools/schiffli/formats/design_format.h"
#include "tools/schiffli/platform_files.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace fs = std::filesystem;

namespace {

// A folder's files, with whether each is a link, which the listing tells.
struct Listed {
    fs::path path;
    bool link;
};

std::vector<Listed> folderFiles(const fs::path& folder, const std::string& extension,
                                std::size_t& inTargetFormat) {
    std::vector<Listed> files;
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
            files.push_back({folder / entry.name, entry.link});
    }
    // Names of one folder: their order is that of the names' bytes.
    std::sort(files.begin(), files.end(), [](const Listed& a, const Listed& b) {
        return a.path.native() < b.path.native();
    });
    return files;
}

// The same file reached by two spellings counts once. Resolving a path asks
// the system about each of its folders, so a folder is resolved once for all
// the files in it; only a file that is a link itself is resolved whole, and
// a file the listing of its folder showed to be none is not asked about.
using Identity = fs::path::string_type;

class Identities {
public:
    Identity Of(const fs::path& path, bool knownNoLink = false) {
        std::error_code ec;
        if (!path.has_filename() ||
            (!knownNoLink && fs::is_symlink(fs::symlink_status(path, ec))))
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
    std::vector<bool> noLink; // of each job's input, as its folder's listing showed
    for (const std::string& name : inputs) {
        const fs::path input = fs::u8path(name);
        std::error_code ec;
        if (fs::is_directory(LongSystemPath(input), ec)) {
            for (const Listed& file : folderFiles(input, extension, plan.inTargetFormat)) {
                jobs.push_back({file.path, {}, {}});
                noLink.push_back(!file.link);
            }
        } else {
            jobs.push_back(
                {input, {}, fs::exists(LongSystemPath(input), ec) ? "" : "no such file or folder"});
            noLink.push_back(false);
        }
    }
    // An output may lead, through links, to the input of another job, which
    // it would replace before that job reads it.
    Identities identity;
    std::vector<Identity> inputIds(jobs.size());
    std::map<Identity, const BatchJob*> inputOf;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        if (!jobs[i].error.empty())
            continue;
        inputIds[i] = identity.Of(jobs[i].input, noLink[i]);
        inputOf.emplace(inputIds[i], &jobs[i]);
    }
    std::map<Identity, const BatchJob*> claimed;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        BatchJob& job = jobs[i];
        const fs::path dir = outDir.empty() ? job.input.parent_path() : outDir;
        job.output = dir / job.input.stem();
        job.output += "." + extension;
        if (!job.error.empty())
            continue;
        const Identity target = identity.Of(job.output);
        const auto input = inputOf.find(target);
        const auto earlier = claimed.find(target);
        if (target == inputIds[i])
            job.error = "the output would replace the input";
        else if (input != inputOf.end())
            job.error = DisplayPath(job.output) + " would replace the input " +
                        DisplayPath(input->second->input);
        else if (earlier != claimed.end())
            job.error = DisplayPath(job.output) + " is already the output of " +
                        DisplayPath(earlier->second->input);
        else
            claimed[target] = &job;
    }
    return plan;
}
