#include "tools/schiffli/batch/batch_progress.h"
#include "tools/schiffli/printable.h"

namespace {

constexpr int kBarWidth = 30;
constexpr char kClearLine[] = "\r\033[K";

} // namespace

void BatchProgress::Lines::Converted(const std::string& input, const std::string& output,
                                     bool warned) {
    m_lines.push_back({warned ? Kind::ConvertedWarned : Kind::Converted,
                       "converted " + Printable(input) + " -> " + Printable(output) + "\n"});
}

void BatchProgress::Lines::Skipped(const std::string& input, const std::string& output) {
    m_lines.push_back({Kind::Skipped, "skipped " + Printable(input) + ": " + Printable(output) +
                                          " is up to date\n"});
}

void BatchProgress::Lines::Failed(const std::string& message) {
    m_lines.push_back({Kind::Failed, "schiffli: " + Printable(message) + "\n"});
}

void BatchProgress::Lines::Warned(const std::string& message) {
    m_lines.push_back({Kind::Warned, "warning: " + Printable(message) + "\n"});
}

BatchProgress::BatchProgress(int total, std::FILE* stream, bool terminal)
    : m_stream(stream), m_terminal(terminal), m_total(total) {
    if (m_terminal) {
        std::fputs(bar().c_str(), m_stream);
        std::fflush(m_stream);
    }
}

// On a terminal a file's line is the bar, drawn once for all the lines told
// together; failures and warnings go above it.
void BatchProgress::count(const Lines::Line& line, bool& clean, std::string& out) {
    const bool message = line.kind == Lines::Kind::Failed || line.kind == Lines::Kind::Warned;
    if (line.kind != Lines::Kind::Warned)
        ++m_done;
    if (line.kind == Lines::Kind::Skipped)
        ++m_skipped;
    if (line.kind == Lines::Kind::Failed)
        ++m_failed;
    if (line.kind == Lines::Kind::ConvertedWarned)
        ++m_warned;
    if (!m_terminal || message) {
        if (m_terminal && !clean)
            out += kClearLine;
        clean = true;
        out += line.text;
    }
}

void BatchProgress::Tell(const Lines& lines) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_stopped || lines.m_lines.empty())
        return;
    std::string out;
    bool clean = false;
    for (const Lines::Line& line : lines.m_lines)
        count(line, clean, out);
    if (m_terminal)
        out += bar();
    std::fwrite(out.data(), 1, out.size(), m_stream);
    std::fflush(m_stream);
}

void BatchProgress::Converted(const std::string& input, const std::string& output) {
    Lines lines;
    lines.Converted(input, output);
    Tell(lines);
}

void BatchProgress::Skipped(const std::string& input, const std::string& output) {
    Lines lines;
    lines.Skipped(input, output);
    Tell(lines);
}

void BatchProgress::Failed(const std::string& message) {
    Lines lines;
    lines.Failed(message);
    Tell(lines);
}

void BatchProgress::Warned(const std::string& message) {
    Lines lines;
    lines.Warned(message);
    Tell(lines);
}

BatchCounts BatchProgress::Finish() {
    std::lock_guard<std::mutex> lock(m_mutex);
    clearBar();
    std::fflush(m_stream);
    return {m_done, m_failed, m_skipped, m_warned};
}

BatchCounts BatchProgress::Stop() {
    std::lock_guard<std::mutex> lock(m_mutex);
    clearBar();
    std::fflush(m_stream);
    m_stopped = true;
    return {m_done, m_failed, m_skipped, m_warned};
}

std::string BatchProgress::bar() const {
    const int filled = m_total ? m_done * kBarWidth / m_total : kBarWidth;
    std::string text = "\r[" + std::string(std::size_t(filled), '#');
    text.resize(2 + kBarWidth, '.');
    text += "] " + std::to_string(m_done) + "/" + std::to_string(m_total);
    if (m_failed)
        text += ", " + std::to_string(m_failed) + " failed";
    return text;
}

void BatchProgress::clearBar() {
    if (m_terminal)
        std::fputs(kClearLine, m_stream);
}
