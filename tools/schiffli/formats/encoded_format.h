#ifndef SCHIFFLI_TOOLS_ENCODED_FORMAT_H
#define SCHIFFLI_TOOLS_ENCODED_FORMAT_H

#include "tools/schiffli/formats/design.h"
#include "tools/schiffli/formats/design_format.h"
#include "tools/schiffli/formats/design_options.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

// The load and save of a format whose codec works on bytes in memory (EXP,
// JEF, PES): the file read whole into one buffer, a file built whole and
// written through the atomic replace.
using DecodeBytes = bool (*)(const unsigned char* data, std::size_t size, Design& design,
                             Failure& failure);

bool LoadDecoded(const std::filesystem::path& path, DecodeBytes decode, Design& design,
                 Failure& failure);
bool WriteEncoded(const std::filesystem::path& path, const std::vector<unsigned char>& bytes,
                  Failure& failure);
// The save's first step: the bytes built, held by the file, decoded as the
// load decodes them.
std::optional<BuiltFile> BuiltEncoded(const std::filesystem::path& path,
                                      std::vector<unsigned char> bytes, DecodeBytes decode);

// A design's whole file; split: a long stitch in stitches all the way.
using EncodeDesign = std::vector<unsigned char> (*)(const Design& design, bool split);

// The DesignFormat entries of such a codec.
template <DecodeBytes decode>
bool LoadWith(const std::filesystem::path& path, const DesignOptions&, Design& design,
              Failure& failure) {
    return LoadDecoded(path, decode, design, failure);
}

// load from the file's bytes, read already.
template <DecodeBytes decode>
bool LoadBytesWith(const std::filesystem::path&, const DesignOptions&, const std::string& bytes,
                   Design& design, Failure& failure) {
    return decode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), design,
                  failure);
}

template <EncodeDesign encode>
bool SaveWith(const std::filesystem::path& path, const DesignOptions& options, const Design& design,
              Failure& failure) {
    return WriteEncoded(path, encode(design, options.splitLongStitches), failure);
}

template <EncodeDesign encode, DecodeBytes decode>
std::optional<BuiltFile> BuildWith(const std::filesystem::path& path, const DesignOptions& options,
                                   const Design& design, Failure&) {
    return BuiltEncoded(path, encode(design, options.splitLongStitches), decode);
}

#endif
