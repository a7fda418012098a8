#ifndef SCHIFFLI_TOOLS_FINDING_REPORT_H
#define SCHIFFLI_TOOLS_FINDING_REPORT_H

#include "tools/schiffli/formats/finding.h"

#include <cstdint>
#include <ostream>
#include <string>

// Prints findings as they come, "OFFSET  problem  text" or
// "OFFSET  note  text", up to a limit, and counts them all; it keeps no
// finding.
class FindingReport {
public:
    static constexpr std::uint64_t kUnlimited = UINT64_MAX;

    FindingReport(std::ostream& out, std::uint64_t limit);

    void Add(const Finding& finding);
    FindingSink Sink();

    // The line for what was not listed, if any, then "FILE: ..." with the
    // counts of both levels.
    void Finish(const std::string& file);

    std::uint64_t Problems() const { return m_problems; }
    std::uint64_t Notes() const { return m_notes; }

private:
    std::ostream& m_out;
    std::uint64_t m_limit;
    std::uint64_t m_listed = 0;
    std::uint64_t m_problems = 0;
    std::uint64_t m_notes = 0;
};

// "problem" or "note".
const char* LevelName(FindingLevel level);

#endif
