#ifndef SCHIFFLI_NEEDLES_NPF_LAYOUT_H
#define SCHIFFLI_NEEDLES_NPF_LAYOUT_H

#include <cstddef>
#include <cstdint>

// The needle-pattern file: no header, one record per pattern.
//   0    rapport bits 15..8
//   1    rapport bits 7..0
//   2    126 packed needle bytes, needles 0..1007
namespace npf {

constexpr std::size_t kRapportHigh = 0;
constexpr std::size_t kRapportLow = 1;
constexpr std::size_t kNeedleBytes = 2;
constexpr std::size_t kNeedleByteCount = 126;
constexpr std::size_t kRecordSize = kNeedleBytes + kNeedleByteCount;
constexpr std::uint32_t kNeedles = 1008;

static_assert(kNeedleByteCount * 8 == kNeedles, "a record holds whole bytes of needles");

inline void PutRapport(unsigned char* record, std::uint32_t rapport) {
    record[kRapportHigh] = static_cast<unsigned char>((rapport >> 8) & 0xFF);
    record[kRapportLow] = static_cast<unsigned char>(rapport & 0xFF);
}

inline std::uint32_t GetRapport(const unsigned char* record) {
    return std::uint32_t(record[kRapportHigh]) << 8 | record[kRapportLow];
}

} // namespace npf

#endif
