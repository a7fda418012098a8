#include "schiffli/needles/needles_pattern.h"

#include "schiffli/needles/packed_size.h"

#include <algorithm>
#include <new>

namespace {

// Packs to exactly 126 bytes, the needle part of one needle-pattern file record.
constexpr std::uint32_t kDefaultNeedles = 1008;

} // namespace

TevSaurerNeedlesPattern::TevSaurerNeedlesPattern() : TevSaurerNeedlesPattern(kDefaultNeedles) {}

// The empty parentheses after the array size zero the bytes, so all needles start off.
TevSaurerNeedlesPattern::TevSaurerNeedlesPattern(unsigned int needles)
    : m_nNeedles(needles), m_nRapport(1), m_pPattern(new unsigned char[PackedSize(needles)]()),
      m_nPatternSize(PackedSize(needles)) {}

// The allocation takes its size from the other pattern, because m_nPatternSize is declared after
// m_pPattern and is not yet set at that point.
TevSaurerNeedlesPattern::TevSaurerNeedlesPattern(const TevSaurerNeedlesPattern& other)
    : m_nNeedles(other.m_nNeedles), m_nRapport(other.m_nRapport),
      m_pPattern(new unsigned char[other.m_nPatternSize]), m_nPatternSize(other.m_nPatternSize) {
    std::copy_n(other.m_pPattern, m_nPatternSize, m_pPattern);
}

TevSaurerNeedlesPattern& TevSaurerNeedlesPattern::operator=(const TevSaurerNeedlesPattern& other) {
    if (this == &other)
        return *this;
    // This allocation may throw, so it comes before any member changes.
    auto* bytes = new unsigned char[other.m_nPatternSize];
    std::copy_n(other.m_pPattern, other.m_nPatternSize, bytes);
    delete[] m_pPattern;
    m_pPattern = bytes;
    m_nPatternSize = other.m_nPatternSize;
    m_nNeedles = other.m_nNeedles;
    m_nRapport = other.m_nRapport;
    return *this;
}

TevSaurerNeedlesPattern::~TevSaurerNeedlesPattern() {
    delete[] m_pPattern;
}

unsigned int TevSaurerNeedlesPattern::getRapport() const {
    return m_nRapport;
}

void TevSaurerNeedlesPattern::setRapport(unsigned int rapport) {
    m_nRapport = rapport;
}

unsigned int TevSaurerNeedlesPattern::getNumberOfNeedles() const {
    return m_nNeedles;
}

const unsigned char* TevSaurerNeedlesPattern::getNeedlesPattern() const {
    return m_pPattern;
}

unsigned int TevSaurerNeedlesPattern::getNeedlesPatternSize() const {
    return m_nPatternSize;
}

void TevSaurerNeedlesPattern::setNumberOfNeedles(unsigned int needles) {
    const std::uint32_t size = PackedSize(needles);
    auto* bytes = new (std::nothrow) unsigned char[size];
    if (!bytes)
        return;
    // Growing from 12 to 20 needles keeps 2 bytes and zeroes the third. Shrinking from 20 to 12
    // also keeps 2 bytes, with bits 4 to 7 of the last one intact, so growing again brings needles
    // 12 to 15 back.
    const std::uint32_t kept = std::min(size, m_nPatternSize);
    std::copy_n(m_pPattern, kept, bytes);
    std::fill(bytes + kept, bytes + size, 0);
    delete[] m_pPattern;
    m_pPattern = bytes;
    m_nPatternSize = size;
    m_nNeedles = needles;
}

void TevSaurerNeedlesPattern::setNeedlesPattern(unsigned int needles, const unsigned char* from) {
    if (!from)
        return;
    const std::uint32_t size = PackedSize(needles);
    auto* bytes = new (std::nothrow) unsigned char[size];
    if (!bytes)
        return;
    std::copy_n(from, size, bytes);
    delete[] m_pPattern;
    m_pPattern = bytes;
    m_nPatternSize = size;
    m_nNeedles = needles;
}

void TevSaurerNeedlesPattern::setNeedle(unsigned int needle, int on) {
    if (needle >= m_nNeedles)
        return;
    // Needle 10 is bit 2 of byte 1, so its mask is 0x04.
    const auto bit = static_cast<unsigned char>(1u << (needle % 8));
    if (on)
        m_pPattern[needle / 8] |= bit;
    else
        m_pPattern[needle / 8] &= static_cast<unsigned char>(~bit);
}

int TevSaurerNeedlesPattern::getNeedle(unsigned int needle) const {
    if (needle >= m_nNeedles)
        return 0;
    return (m_pPattern[needle / 8] >> (needle % 8)) & 1;
}

void TevSaurerNeedlesPattern::invert() {
    for (std::uint32_t i = 0; i < m_nPatternSize; ++i)
        m_pPattern[i] = static_cast<unsigned char>(~m_pPattern[i]);
}

bool TevSaurerNeedlesPattern::operator==(const TevSaurerNeedlesPattern& other) const {
    // The rapport and the needle count are left out: 12 and 16 needles both take 2 bytes and are
    // equal when those bytes match.
    return m_nPatternSize == other.m_nPatternSize &&
           std::equal(m_pPattern, m_pPattern + m_nPatternSize, other.m_pPattern);
}

bool TevSaurerNeedlesPattern::operator!=(const TevSaurerNeedlesPattern& other) const {
    return !(*this == other);
}

bool TevSaurerNeedlesPattern::operator<(const TevSaurerNeedlesPattern& other) const {
    return std::lexicographical_compare(m_pPattern, m_pPattern + m_nPatternSize, other.m_pPattern,
                                        other.m_pPattern + other.m_nPatternSize);
}

bool TevSaurerNeedlesPattern::operator>(const TevSaurerNeedlesPattern& other) const {
    return other < *this;
}
