#ifndef SCHIFFLI_PLATFORM_TEMP_NAME_H
#define SCHIFFLI_PLATFORM_TEMP_NAME_H

#include <cstdint>
#include <string>

// Temporary files beside a target are named ".schiffli-" and eight lower-case
// letters or digits: short whatever the target's name, and easy to find after
// a hard kill left one behind.
constexpr char kTempNamePrefix[] = ".schiffli-";

// The name for one attempt; attempts from one seed give different names.
std::string TempFileName(std::uint64_t seed, unsigned attempt);

#endif
