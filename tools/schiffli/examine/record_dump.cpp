#include "tools/schiffli/examine/record_dump.h"

void WriteDumpLine(std::ostream& out, std::uint64_t offset, const unsigned char* bytes,
                   std::size_t count, const std::string& record, const std::string& after) {
    std::string line = std::to_string(offset) + "  " + HexBytes(bytes, count) + "  " + record;
    if (!after.empty())
        line += "  " + after;
    line += '\n';
    out.write(line.data(), std::streamsize(line.size()));
}

namespace {

const char kHexDigits[] = "0123456789ABCDEF";

} // namespace

std::string HexBytes(const unsigned char* bytes, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        if (i)
            text += ' ';
        text += kHexDigits[bytes[i] >> 4];
        text += kHexDigits[bytes[i] & 15];
    }
    return text;
}

std::string HexCode(unsigned char code) {
    return std::string("0x") + kHexDigits[code >> 4] + kHexDigits[code & 15];
}

std::string ByteCountText(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " byte" : " bytes");
}
