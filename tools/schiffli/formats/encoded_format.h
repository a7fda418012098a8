#ifndef SCHIFFLI_TOOLS_ENCODED_FORMAT_H
#define SCHIFFLI_TOOLS_ENCODED_FORMAT_H

#include "tools/schiffli/formats/design.h"
#include "tools/schiffli/formats/design_format.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

// The load and save of a format whose codec works on bytes in memory (EXP,
// JEF, PES): the file read whole into one buffer, a file built whole and
// written through the atomic replace.
using DecodeBytes = bool (*)(const unsigned char* data, std::size_t size, Design& design,
                             std::string& error);

bool LoadDecoded(const std::filesystem::path& path, DecodeBytes decode, Design& design,
                 std::string& error);
bool WriteEncoded(const std::filesystem::path& path, const std::vector<unsigned char>& bytes,
                  std::string& error);
// The save in two steps, the built bytes decoded as the load decodes them.
bool FinishEncoded(const std::filesystem::path& path, const std::vector<unsigned char>& bytes,
                   DecodeBytes decode, const BuiltFileUse& finish, std::string& error);

#endif
