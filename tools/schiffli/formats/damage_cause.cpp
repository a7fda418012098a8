#include "tools/schiffli/formats/damage_cause.h"

#include <charconv>

namespace {

constexpr char kLead[] = "at byte ";

} // namespace

std::string AtByte(std::uint64_t offset, const std::string& text) {
    return kLead + std::to_string(offset) + ": " + text;
}

std::optional<std::uint64_t> ByteOfCause(const std::string& cause) {
    constexpr std::size_t lead = sizeof kLead - 1;
    if (cause.compare(0, lead, kLead) != 0)
        return std::nullopt;
    std::uint64_t offset = 0;
    const char* end = cause.data() + cause.size();
    const auto [ptr, ec] = std::from_chars(cause.data() + lead, end, offset);
    if (ec != std::errc() || ptr == cause.data() + lead || end - ptr < 2 || ptr[0] != ':' ||
        ptr[1] != ' ')
        return std::nullopt;
    return offset;
}
