#ifndef SCHIFFLI_TOOLS_DAMAGE_CAUSE_H
#define SCHIFFLI_TOOLS_DAMAGE_CAUSE_H

#include <cstdint>
#include <optional>
#include <string>

// The cause of a failure that one place of a damaged file explains:
// "at byte 1000: a digit has the code 111".
std::string AtByte(std::uint64_t offset, const std::string& text);

// The byte offset of a cause made by AtByte; nothing for any other cause.
std::optional<std::uint64_t> ByteOfCause(const std::string& cause);

#endif
