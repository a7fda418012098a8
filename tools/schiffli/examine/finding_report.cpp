#include "tools/schiffli/examine/finding_report.h"

namespace {

std::string counted(std::uint64_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

} // namespace

const char* LevelName(FindingLevel level) {
    return level == FindingLevel::kNote ? "note" : "problem";
}

FindingReport::FindingReport(std::ostream& out, std::uint64_t limit) : m_out(out), m_limit(limit) {}

void FindingReport::Add(const Finding& f) {
    ++(f.level == FindingLevel::kNote ? m_notes : m_problems);
    if (m_listed == m_limit)
        return;
    ++m_listed;
    if (f.offset == kWholeDesign)
        m_out << '-';
    else
        m_out << f.offset;
    m_out << "  " << LevelName(f.level) << "  " << f.message << '\n';
}

FindingSink FindingReport::Sink() {
    return [this](const Finding& f) { Add(f); };
}

void FindingReport::Finish(const std::string& file) {
    const std::uint64_t all = m_problems + m_notes;
    if (all > m_listed)
        m_out << "... " << counted(all - m_listed, "more finding", "more findings")
              << " not listed (--all lists every one)\n";
    m_out << file << ": ";
    if (all == 0)
        m_out << "no problems found\n";
    else if (m_problems == 0)
        m_out << "no problems, " << counted(m_notes, "note", "notes") << '\n';
    else if (m_notes == 0)
        m_out << counted(m_problems, "problem", "problems") << '\n';
    else
        m_out << counted(m_problems, "problem", "problems") << ", "
              << counted(m_notes, "note", "notes") << '\n';
}
