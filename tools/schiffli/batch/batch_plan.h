#ifndef SCHIFFLI_TOOLS_BATCH_PLAN_H
#define SCHIFFLI_TOOLS_BATCH_PLAN_H

#include <filesystem>
#include <string>
#include <vector>

// One file of a batch: where it comes from and goes to, or why it cannot.
struct BatchJob {
    std::filesystem::path input;
    std::filesystem::path output;
    std::string error; // set when the job fails before it starts
};

struct BatchPlan {
    std::vector<BatchJob> jobs;
    std::size_t inTargetFormat = 0; // files of the folders passed over
};

// The jobs for the given files and folders. A folder gives its files of a
// known format other than the target one (not its subfolders), sorted by
// name; those in the target format it passes over and counts. Each output
// is <stem>.<extension> in outDir, or beside its input when outDir is empty.
// A job whose output is named as that of an earlier job fails; the files the
// outputs lead to are judged by BatchTargets.
BatchPlan PlanBatch(const std::vector<std::string>& inputs, const std::string& extension,
                    const std::filesystem::path& outDir);

#endif
