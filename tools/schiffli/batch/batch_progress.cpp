#include "tools/schiffli/batch/batch_progress.h"

namespace {

constexpr int kBarWidth = 30;

} // namespace

BatchProgress::BatchProgress(int total, std::FILE* stream, bool terminal)
    : m_stream(stream), m_terminal(terminal), m_total(total) {
    if (m_terminal)
        drawBar();
}

void BatchProgress::Converted(const std::string& input, const std::string& output) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_stopped)
        return;
    ++m_done;
    if (m_terminal)
        drawBar();
    else
        std::fprintf(m_stream, "converted %s -> %s\n", input.c_str(), output.c_str());
}

void BatchProgress::Skipped(const std::string& input, const std::string& output) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_stopped)
        return;
    ++m_done;
    ++m_skipped;
    if (m_terminal)
        drawBar();
    else
        std::fprintf(m_stream, "skipped %s: %s is up to date\n", input.c_str(), output.c_str());
}

void BatchProgress::Failed(const std::string& message) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_stopped)
        return;
    ++m_done;
    ++m_failed;
    clearBar();
    std::fprintf(m_stream, "schiffli: %s\n", message.c_str());
    if (m_terminal)
        drawBar();
}

void BatchProgress::Warned(const std::string& message) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_stopped)
        return;
    clearBar();
    std::fprintf(m_stream, "warning: %s\n", message.c_str());
    if (m_terminal)
        drawBar();
}

int BatchProgress::Finish() {
    std::lock_guard<std::mutex> lock(m_mutex);
    clearBar();
    std::fflush(m_stream);
    return m_failed;
}

int BatchProgress::SkippedCount() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_skipped;
}

BatchCounts BatchProgress::Stop() {
    std::lock_guard<std::mutex> lock(m_mutex);
    clearBar();
    std::fflush(m_stream);
    m_stopped = true;
    return {m_done, m_failed, m_skipped};
}

void BatchProgress::drawBar() {
    const int filled = m_total ? m_done * kBarWidth / m_total : kBarWidth;
    std::string bar(std::size_t(filled), '#');
    bar.resize(kBarWidth, '.');
    std::fprintf(m_stream, "\r[%s] %d/%d", bar.c_str(), m_done, m_total);
    if (m_failed)
        std::fprintf(m_stream, ", %d failed", m_failed);
    std::fflush(m_stream);
}

void BatchProgress::clearBar() {
    if (m_terminal)
        std::fprintf(m_stream, "\r\033[K");
}
