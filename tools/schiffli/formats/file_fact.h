#ifndef SCHIFFLI_TOOLS_FILE_FACT_H
#define SCHIFFLI_TOOLS_FILE_FACT_H

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

// Something `info` shows about a file beyond the design it holds: one line
// for people and, for --json, an object of named values.
struct FileFact {
    std::string name; // the label of the line and the JSON key: "blocks"
    std::string text; // "12 (matches the length)"
    std::vector<std::pair<std::string, std::variant<std::uint64_t, bool>>> values;
};

#endif
