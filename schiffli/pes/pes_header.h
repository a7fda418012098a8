#ifndef SCHIFFLI_PES_PES_HEADER_H
#define SCHIFFLI_PES_PES_HEADER_H

#include "schiffli/platform/failure.h"
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What a PES file's headers say, as far as they are read.
struct PesHeader {
    std::string version; // the four characters behind "#PES"
    std::size_t pecOffset = 0;
    std::string label;
    bool hasLabel = false;
    unsigned threadCount = 0;           // as the PEC block says it
    std::vector<unsigned char> threads; // palette indices, as far as the block holds them
    std::uint32_t pictureOffset = 0;    // from the second section
    int width = 0, height = 0;
    std::size_t recordsAt = 0; // of the file
};

// False, with the cause and its byte offset, for a file too short for the
// PES header, one that does not start with "#PES", or a PEC block inside the
// PES header or beyond the file.
bool ParsePesHeader(const unsigned char* data, std::size_t size, PesHeader& header,
                    Failure& failure);

#endif
