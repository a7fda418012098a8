#include "tools/schiffli/examine/t15_examine.h"

#include "tools/schiffli/examine/t15_records.h"

// The block count at the start of the file, against the length.
void InfoT15(const std::string& bytes, std::vector<FileFact>& facts) {
    if (bytes.size() < std::size_t(kT15BlockCountSize))
        return;
    const std::uint64_t count = T15BlockCount(reinterpret_cast<const unsigned char*>(bytes.data()));
    const std::uint64_t byLength = bytes.size() / kT15BlockSize;
    const std::string text =
        std::to_string(count) + (count == byLength
                                     ? " (matches the length)"
                                     : " (the length gives " + std::to_string(byLength) + ")");
    facts.push_back(
        {"blocks", text, {{"count", count}, {"byLength", byLength}, {"match", count == byLength}}});
}
