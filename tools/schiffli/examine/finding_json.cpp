#include "tools/schiffli/examine/finding_json.h"

#include "tools/schiffli/examine/finding_report.h"

FindingSink FindingJson::Sink() {
    return [this](const Finding& f) {
        ++(f.level == FindingLevel::kNote ? m_notes : m_problems);
        if (m_listed.size() == m_limit)
            return;
        nlohmann::ordered_json item;
        item["offset"] =
            f.offset == kWholeDesign ? nlohmann::ordered_json() : nlohmann::ordered_json(f.offset);
        item["level"] = LevelName(f.level);
        item["text"] = f.message;
        m_listed.push_back(std::move(item));
    };
}
