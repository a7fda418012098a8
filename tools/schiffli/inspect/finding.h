#ifndef SCHIFFLI_TOOLS_FINDING_H
#define SCHIFFLI_TOOLS_FINDING_H

#include <cstdint>
#include <functional>
#include <string>

// One problem found in a file by `check`, at a byte offset.
struct Finding {
    std::uint64_t offset = 0;
    std::string message;
};
using FindingSink = std::function<void(const Finding&)>;

#endif
