#ifndef SCHIFFLI_TOOLS_FINDING_H
#define SCHIFFLI_TOOLS_FINDING_H

#include <cstdint>
#include <functional>
#include <string>

// A problem means the file will not run as meant (a record that readers
// cannot take as written, a section left open, a file cut short); a note,
// that it runs but something is unusual (a header field that other software
// fills in its own way).
enum class FindingLevel { kProblem, kNote };

// One thing found in a file by `check`, at a byte offset.
struct Finding {
    std::uint64_t offset = 0;
    std::string message;
    FindingLevel level = FindingLevel::kProblem;
};

inline Finding Note(std::uint64_t offset, std::string message) {
    return {offset, std::move(message), FindingLevel::kNote};
}

// The offset of a finding about the design as a whole rather than a place in
// the file (how it fits the machine); it comes after every other and shows
// as "-".
constexpr std::uint64_t kWholeDesign = UINT64_MAX;

// Checks report their findings in the order of their offsets, as they go,
// so that a report of any length takes no memory.
using FindingSink = std::function<void(const Finding&)>;

#endif
