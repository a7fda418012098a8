#ifndef SCHIFFLI_TOOLS_BATCH_TARGETS_H
#define SCHIFFLI_TOOLS_BATCH_TARGETS_H

#include "schiffli/platform/file_identity.h"
#include "tools/schiffli/batch/batch_plan.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

// The files a batch must not replace, by identity: its inputs, and each
// output as it was when planned, so that no spelling, link, hard link or
// mount of a folder leads one file's output onto another file of the batch.
// Asked once when planned and again as each output is opened, since a link
// may appear meanwhile; an output written meanwhile is known by the identity
// its new file has.
class BatchTargets {
public:
    // Fails each job whose output is already its own input or another
    // job's file. The jobs must outlive this.
    explicit BatchTargets(std::vector<BatchJob>& jobs);

    // Why job may not replace the file of that identity; empty when it may.
    std::string Refusal(const BatchJob& job, const FileIdentity& id) const;
    // The identity job's new output has, which no other job may replace
    // then; forgotten when the job fails, since its file is gone.
    void Written(const BatchJob& job, const FileIdentity& id);
    void Forget(const BatchJob& job);

private:
    std::size_t indexOf(const BatchJob& job) const { return std::size_t(&job - m_jobs.data()); }

    const std::vector<BatchJob>& m_jobs;
    std::map<FileIdentity, std::size_t> m_inputs;
    std::map<FileIdentity, std::size_t> m_outputs; // as planned
    mutable std::mutex m_mutex;                    // for what follows, which workers add to
    std::map<FileIdentity, std::size_t> m_written;
    std::map<std::size_t, FileIdentity> m_writtenBy;
};

#endif
