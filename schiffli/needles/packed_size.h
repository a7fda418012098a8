#ifndef SCHIFFLI_NEEDLES_PACKED_SIZE_H
#define SCHIFFLI_NEEDLES_PACKED_SIZE_H

#include <cstdint>

// Bytes that hold the given number of needles, one bit each.
inline std::uint32_t PackedSize(std::uint32_t needles) {
    return needles / 8 + (needles % 8 ? 1 : 0);
}

#endif
