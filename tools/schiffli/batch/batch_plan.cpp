#include "tools/schiffli/batch/batch_plan.h"

#include "tools/schiffli/batch/design_listing.h"
#include "tools/schiffli/platform_files.h"

#include <map>
#include <unordered_map>

namespace fs = std::filesystem;

namespace {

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
    for (const ListedInput& input : ListDesignInputs(inputs, extension, &plan.inTargetFormat))
        jobs.push_back({input.path, {}, input.error});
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
