#ifndef SCHIFFLI_TOOLS_BATCH_TARGETS_H
#define SCHIFFLI_TOOLS_BATCH_TARGETS_H

#include "schiffli/platform/file_identity.h"
#include "tools/schiffli/batch/batch_plan.h"

#include <map>
#include <string>
#include <vector>

// The files a batch must not replace, by identity: its inputs, and each
// output as it was when planned, so that no spelling, link, hard link or
// mount of a folder leads one file's output onto another file of the batch.
// Asked once when planned and again as each output is opened, since a link
// may appear meanwhile.
class BatchTargets {
public:
    // Fails each job whose output is already its own input or another
    // job's file. The jobs must outlive this.
    explicit BatchTargets(std::vector<BatchJob>& jobs);

    // Why job may not replace the file of that identity; empty when it may.
    std::string Refusal(const BatchJob& job, const FileIdentity& id) const;

private:
    const std::vector<BatchJob>& m_jobs;
    std::map<FileIdentity, std::size_t> m_inputs;
    std::map<FileIdentity, std::size_t> m_outputs;
};

#endif
