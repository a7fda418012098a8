#ifndef SCHIFFLI_TOOLS_FINDING_JSON_H
#define SCHIFFLI_TOOLS_FINDING_JSON_H

#include "tools/schiffli/formats/finding.h"

#include <nlohmann/json.hpp>

#include <cstdint>

// Keeps findings as they come for `check --json`, up to a limit, and counts
// them all.
class FindingJson {
public:
    explicit FindingJson(std::uint64_t limit) : m_limit(limit) {}

    FindingSink Sink();

    // {"offset": N or null for the whole design, "level": ..., "text": ...}
    // each.
    const nlohmann::ordered_json& Listed() const { return m_listed; }
    std::uint64_t Problems() const { return m_problems; }
    std::uint64_t Notes() const { return m_notes; }

private:
    std::uint64_t m_limit;
    nlohmann::ordered_json m_listed = nlohmann::ordered_json::array();
    std::uint64_t m_problems = 0;
    std::uint64_t m_notes = 0;
};

#endif
