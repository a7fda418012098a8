#include "tools/schiffli/inspect/record_dump.h"

void WriteDumpLine(std::ostream& out, std::uint64_t offset, const unsigned char* bytes,
                   std::size_t count, const std::string& record, const std::string& after) {
    static const char digits[] = "0123456789ABCDEF";
    std::string line = std::to_string(offset) + "  ";
    for (std::size_t i = 0; i < count; ++i) {
        if (i)
            line += ' ';
        line += digits[bytes[i] >> 4];
        line += digits[bytes[i] & 15];
    }
    line += "  " + record;
    if (!after.empty())
        line += "  " + after;
    line += '\n';
    out.write(line.data(), std::streamsize(line.size()));
}

std::string ByteCountText(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " byte" : " bytes");
}
