#include "tools/schiffli/batch/batch_plan.h"

#include "tools/schiffli/formats/design_format.h"
#include "tools/schiffli/platform_files.h"

#include <algorithm>
#include <map>

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> folderFiles(const fs::path& folder, const std::string& extension) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const DesignFormat* format = FindDesignFormat(entry.path());
        if (entry.is_regular_file(ec) && format && format->extension != extension)
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The same file reached by two spellings counts once. Resolving a path asks
// the system about each of its folders, so a folder is resolved once for all
// the files in it; only a file that is a link itself is resolved whole.
class Identities {
public:
    std::string Of(const fs::path& path) {
        std::error_code ec;
        if (fs::is_symlink(fs::symlink_status(path, ec)) || !path.has_filename())
            return Resolved(path);
        auto folder = m_folders.find(path.parent_path());
        if (folder == m_folders.end())
            folder = m_folders.emplace(path.parent_path(), Resolved(path.parent_path())).first;
        return (fs::path(folder->second) / path.filename()).string();
    }

private:
    static std::string Resolved(const fs::path& path) {
        std::error_code ec;
        const fs::path canonical = fs::weakly_canonical(path.empty() ? fs::path(".") : path, ec);
        return (ec ? path : canonical).string();
    }

    std::map<fs::path, std::string> m_folders;
};

} // namespace

std::vector<BatchJob> PlanBatch(const std::vector<std::string>& inputs,
                                const std::string& extension, const fs::path& outDir) {
    std::vector<BatchJob> jobs;
    for (const std::string& input : inputs) {
        std::error_code ec;
        if (fs::is_directory(input, ec)) {
            for (const fs::path& file : folderFiles(input, extension))
                jobs.push_back({file, {}, {}});
        } else if (!fs::exists(input, ec)) {
            jobs.push_back({input, {}, "no such file or folder"});
        } else {
            jobs.push_back({input, {}, {}});
        }
    }
    std::map<std::string, const BatchJob*> claimed;
    Identities identity;
    for (BatchJob& job : jobs) {
        const fs::path dir = outDir.empty() ? job.input.parent_path() : outDir;
        job.output = dir / job.input.stem();
        job.output += "." + extension;
        const std::string target = identity.Of(job.output);
        const auto earlier = claimed.find(target);
        if (!job.error.empty())
            continue;
        if (target == identity.Of(job.input))
            job.error = "the output would replace the input";
        else if (earlier != claimed.end())
            job.error = DisplayPath(job.output) + " is already the output of " +
                        DisplayPath(earlier->second->input);
        else
            claimed[target] = &job;
    }
    return jobs;
}
