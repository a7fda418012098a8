#include "tools/schiffli/batch/batch_group.h"

#include "tools/schiffli/failure_line.h"
#include "tools/schiffli/platform_files.h"

#include <algorithm>

namespace {

// Every design is held until its output is read back, so a group is cut
// short by the stitches it holds as well as by its files.
constexpr std::size_t kGroupFiles = 128;
constexpr std::size_t kCommitsPerWorker = 4;
constexpr long kGroupStitches = 1000000;

} // namespace

std::size_t BatchGroup::GroupFiles(std::size_t jobs, unsigned workers) {
    if (workers <= 1)
        return kGroupFiles;
    const std::size_t commits = std::size_t(workers) * kCommitsPerWorker;
    return std::clamp<std::size_t>((jobs + commits - 1) / commits, 1, kGroupFiles);
}

void BatchGroup::Add(const BatchJob& job) {
    Started s{&job, GroupedConversion(job.input, job.output, m_options, m_strict), {}, {}};
    Failure failure;
    std::string refusal;
    m_files.Guard(
        [&](const FileIdentity& id) {
            refusal = m_targets.Refusal(job, id);
            return refusal.empty();
        },
        [&](const FileIdentity& id) { m_targets.Written(job, id); });
    const std::size_t before = m_files.Size();
    const bool started = s.conversion.Start(&m_files, s.result, failure);
    m_files.Guard(nullptr);
    if (!started) {
        if (!refusal.empty())
            failure = Failure::Of(FailureKind::Unwritable, refusal), failure.path = job.input;
        BatchProgress::Lines lines;
        Report(s, false, FailureLine(failure), lines);
        return m_progress.Tell(lines);
    }
    if (m_files.Size() > before)
        s.file = before;
    m_stitches += s.conversion.Stitches();
    m_started.push_back(std::move(s));
    if (m_started.size() >= m_groupFiles || m_stitches >= kGroupStitches)
        Commit();
}

void BatchGroup::Commit() {
    const std::vector<std::error_code> causes = m_files.Commit();
    BatchProgress::Lines lines;
    for (Started& s : m_started) {
        Failure failure;
        const bool converted =
            s.conversion.Finish(s.file ? causes[*s.file] : std::error_code(), s.result, failure);
        Report(s, converted, FailureLine(failure), lines);
    }
    m_started.clear();
    m_progress.Tell(lines);
    m_stitches = 0;
}

void BatchGroup::Report(const Started& s, bool converted, const std::string& error,
                        BatchProgress::Lines& lines) {
    for (const std::string& warning : s.result.warnings)
        lines.Warned(warning);
    if (converted) {
        lines.Converted(DisplayPath(s.job->input), DisplayPath(s.job->output),
                        !s.result.warnings.empty());
    } else {
        m_targets.Forget(*s.job);
        lines.Failed(error);
    }
}
