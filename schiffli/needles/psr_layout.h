#ifndef SCHIFFLI_NEEDLES_PSR_LAYOUT_H
#define SCHIFFLI_NEEDLES_PSR_LAYOUT_H

#include "schiffli/needles/saurer_data.h"

#include <cstddef>
#include <cstdint>

// The design data file; words are 32-bit little-endian, counts signed (a
// negative count means no entries):
//   0     header: signature, version, 248 reserved zero bytes
//   256   pattern count, then per pattern: rapport, needles, size S, S bytes
//   ...   record count, then per record: value, 5 bytes of the machine record
namespace psr {

constexpr std::uint32_t kSignature = 20001120;
constexpr std::uint32_t kVersion = 1;
constexpr std::size_t kSignatureAt = 0;
constexpr std::size_t kVersionAt = 4;
constexpr std::size_t kHeaderSize = sizeof(TevSaurerFileHeader);

constexpr std::size_t kWordSize = 4;

constexpr std::size_t kRapportAt = 0;
constexpr std::size_t kNeedlesAt = 4;
constexpr std::size_t kSizeAt = 8;
constexpr std::size_t kPatternHeadSize = 12;

constexpr std::size_t kValueAt = 0;
constexpr std::size_t kSaurerAt = 1;
constexpr std::size_t kRecordSize = 1 + TevSaurer::kSize;

inline void PutWord(unsigned char* at, std::uint32_t word) {
    for (std::size_t i = 0; i < kWordSize; ++i)
        at[i] = static_cast<unsigned char>(word >> (8 * i));
}

inline std::uint32_t GetWord(const unsigned char* at) {
    std::uint32_t word = 0;
    for (std::size_t i = kWordSize; i-- > 0;)
        word = word << 8 | at[i];
    return word;
}

inline TevSaurerFileHeader MakeHeader() {
    TevSaurerFileHeader header{};
    PutWord(header.data + kSignatureAt, kSignature);
    PutWord(header.data + kVersionAt, kVersion);
    return header;
}

inline bool IsKnownHeader(const TevSaurerFileHeader& header) {
    return GetWord(header.data + kSignatureAt) == kSignature &&
           GetWord(header.data + kVersionAt) == kVersion;
}

} // namespace psr

#endif
