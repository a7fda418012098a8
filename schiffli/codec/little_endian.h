#ifndef SCHIFFLI_CODEC_LITTLE_ENDIAN_H
#define SCHIFFLI_CODEC_LITTLE_ENDIAN_H

#include <cstddef>
#include <cstdint>
#include <vector>

// The little-endian fields of the JEF and PES headers.
inline std::uint32_t ReadLe(const unsigned char* p, std::size_t bytes) {
    std::uint32_t v = 0;
    for (std::size_t i = bytes; i-- > 0;)
        v = v << 8 | p[i];
    return v;
}

inline std::int32_t ReadLeSigned32(const unsigned char* p) {
    return static_cast<std::int32_t>(ReadLe(p, 4));
}

inline void PutLe(std::vector<unsigned char>& out, std::size_t at, std::uint32_t v,
                  std::size_t bytes = 4) {
    for (std::size_t i = 0; i < bytes; ++i)
        out[at + i] = static_cast<unsigned char>(v >> (8 * i));
}

#endif
