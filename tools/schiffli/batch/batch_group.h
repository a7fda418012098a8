#ifndef SCHIFFLI_TOOLS_BATCH_GROUP_H
#define SCHIFFLI_TOOLS_BATCH_GROUP_H

#include "schiffli/platform/atomic_file.h"
#include "tools/schiffli/batch/batch_plan.h"
#include "tools/schiffli/batch/batch_progress.h"
#include "tools/schiffli/batch/batch_targets.h"
#include "tools/schiffli/convert/conversion.h"

#include <optional>
#include <vector>

// One worker's files of a batch, converted one by one with their outputs
// committed together: a worker then waits for the disk once per group
// instead of once per file. Each file is reported once its output is in
// place (or failed), the files of a commit together.
class BatchGroup {
public:
    // groupFiles: the most files committed together (GroupFiles).
    BatchGroup(const DesignOptions& options, bool strict, BatchTargets& targets,
               BatchProgress& progress, std::size_t groupFiles)
        : m_options(options), m_strict(strict), m_targets(targets), m_progress(progress),
          m_groupFiles(groupFiles) {}
    BatchGroup(const BatchGroup&) = delete;
    BatchGroup& operator=(const BatchGroup&) = delete;
    ~BatchGroup() { Commit(); }

    // Converts the job up to its output's commit, which fails when the
    // output leads to a file the targets keep; commits the group once it
    // holds enough.
    void Add(const BatchJob& job);
    // Commits what the group holds and reports each of its files.
    void Commit();

    // The most files of a group for a batch of that many jobs on that many
    // workers: as many as one flush can take, but few enough that each
    // worker commits about four times, so that the renames of one group
    // (which take the folder's lock in turn) overlap the conversions of
    // others instead of all coming at the end. A lone worker has none to
    // overlap and keeps the largest groups.
    static std::size_t GroupFiles(std::size_t jobs, unsigned workers);

private:
    struct Started {
        const BatchJob* job;
        GroupedConversion conversion;
        Conversion result;
        std::optional<std::size_t> file; // its place in the group, if it went there
    };

    void Report(const Started& s, bool converted, const std::string& error,
                BatchProgress::Lines& lines);

    const DesignOptions& m_options;
    bool m_strict;
    BatchTargets& m_targets;
    BatchProgress& m_progress;
    std::size_t m_groupFiles;
    CAtomicFileGroup m_files;
    std::vector<Started> m_started;
    long m_stitches = 0;
};

#endif
