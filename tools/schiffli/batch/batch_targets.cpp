#include "tools/schiffli/batch/batch_targets.h"

#include "tools/schiffli/platform_files.h"

BatchTargets::BatchTargets(std::vector<BatchJob>& jobs) : m_jobs(jobs) {
    FileIdentity id;
    for (std::size_t i = 0; i < jobs.size(); ++i)
        if (jobs[i].error.empty() && IdentityOf(LibraryPath(jobs[i].input).c_str(), id))
            m_inputs.emplace(id, i);
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        BatchJob& job = jobs[i];
        if (!job.error.empty() || !IdentityOf(LibraryPath(job.output).c_str(), id))
            continue;
        job.error = Refusal(job, id);
        if (job.error.empty())
            m_outputs.emplace(id, i);
    }
}

std::string BatchTargets::Refusal(const BatchJob& job, const FileIdentity& id) const {
    const std::size_t self = indexOf(job);
    const auto input = m_inputs.find(id);
    if (input != m_inputs.end())
        return input->second == self ? "the output would replace the input"
                                     : DisplayPath(job.output) + " would replace the input " +
                                           DisplayPath(m_jobs[input->second].input);
    std::size_t other = self;
    const auto output = m_outputs.find(id);
    if (output != m_outputs.end())
        other = output->second;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        const auto written = m_written.find(id);
        if (written != m_written.end() && written->second != self)
            other = written->second;
    }
    if (other == self)
        return {};
    return DisplayPath(job.output) + " is already the output of " +
           DisplayPath(m_jobs[other].input);
}

void BatchTargets::Written(const BatchJob& job, const FileIdentity& id) {
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_written[id] = indexOf(job);
    m_writtenBy[indexOf(job)] = id;
}

void BatchTargets::Forget(const BatchJob& job) {
    const std::lock_guard<std::mutex> lock(m_mutex);
    const auto by = m_writtenBy.find(indexOf(job));
    if (by == m_writtenBy.end())
        return;
    const auto written = m_written.find(by->second);
    if (written != m_written.end() && written->second == by->first)
        m_written.erase(written);
    m_writtenBy.erase(by);
}
