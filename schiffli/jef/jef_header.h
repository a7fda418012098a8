#ifndef SCHIFFLI_JEF_JEF_HEADER_H
#define SCHIFFLI_JEF_JEF_HEADER_H

#include "schiffli/jef/jef_layout.h"
#include "schiffli/platform/failure.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct JefHeader {
    std::uint32_t stitchOffset = 0;
    std::uint32_t flags = kJefFlags;
    std::uint32_t threadCount = 0;
    std::uint32_t pointCount = 0;
    std::uint32_t hoop = 0;
    std::array<std::int32_t, 4> extents{}; // left, top, right, bottom
    std::array<std::array<std::int32_t, 4>, kJefHoopEdgeBoxes> edges{};
    // The colour code of each thread, as far as the file holds them.
    std::vector<std::uint32_t> threads;
};

// False, with the cause and its byte offset, for a file shorter than the
// header or a stitch offset outside the file or inside the header.
bool ParseJefHeader(const unsigned char* data, std::size_t size, JefHeader& header,
                    Failure& failure);

// The header and thread table, header.threads.size() threads; the stitch
// offset is set to where they end.
std::vector<unsigned char> FormatJefHeader(const JefHeader& header);

// The hoop of a code, or null for an unknown one.
const JefHoop* FindJefHoop(std::uint32_t code);

// The room left around the extents in a hoop, or kJefNoRoom four times.
std::array<std::int32_t, 4> JefHoopRoom(const JefHoop& hoop,
                                        const std::array<std::int32_t, 4>& extents);

#endif
