#ifndef SCHIFFLI_TOOLS_WEB_PAGE_FINDINGS_H
#define SCHIFFLI_TOOLS_WEB_PAGE_FINDINGS_H

#include "tools/schiffli/examine/finding_report.h"

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>

// Findings as the page lists them: each with the line `check --all` prints
// for it, and the summary line that ends the list.
class PageFindings {
public:
    FindingSink Sink();
    const nlohmann::ordered_json& Json() const { return m_json; }
    std::string Summary(const std::string& file);

private:
    std::string takeLine();

    std::ostringstream m_lines;
    std::size_t m_taken = 0;
    FindingReport m_report{m_lines, FindingReport::kUnlimited};
    nlohmann::ordered_json m_json = nlohmann::ordered_json::array();
};

#endif
