#ifndef SCHIFFLI_TOOLS_RECORD_DUMP_H
#define SCHIFFLI_TOOLS_RECORD_DUMP_H

#include <cstdint>
#include <ostream>
#include <string>

// One dump line: offset, the raw bytes in hex, what the record is, and the
// machine states after it (empty when the record changes none).
void WriteDumpLine(std::ostream& out, std::uint64_t offset, const unsigned char* bytes,
                   std::size_t count, const std::string& record, const std::string& after = {});

std::string ByteCountText(std::size_t count);

// "C0 0C 00 00": bytes in hex, upper case, one blank between them.
std::string HexBytes(const unsigned char* bytes, std::size_t count);
// "0xC0": one code byte.
std::string HexCode(unsigned char code);

#endif
