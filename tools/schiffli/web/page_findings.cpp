#include "tools/schiffli/web/page_findings.h"

std::string PageFindings::takeLine() {
    const std::string all = m_lines.str();
    std::string line = all.substr(m_taken);
    m_taken = all.size();
    if (!line.empty() && line.back() == '\n')
        line.pop_back();
    return line;
}

FindingSink PageFindings::Sink() {
    return [this](const Finding& f) {
        m_report.Add(f);
        m_json.push_back({{"offset", f.offset},
                          {"level", LevelName(f.level)},
                          {"message", f.message},
                          {"line", takeLine()}});
    };
}

std::string PageFindings::Summary(const std::string& file) {
    m_report.Finish(file);
    return takeLine();
}
