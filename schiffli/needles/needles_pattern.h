#ifndef SCHIFFLI_NEEDLES_NEEDLES_PATTERN_H
#define SCHIFFLI_NEEDLES_NEEDLES_PATTERN_H

#include "schiffli/export.h"

#include <cstdint>
// Before the class: MinGW exports the type information of exceptions first
// defined after an exported class with a virtual function.
#include <new>

// Which needles of the machine's row take part, one bit each (needle i is
// bit i % 8 of byte i / 8, lowest bit first), with a rapport value that is
// kept but never interpreted. Bits above the last needle of the last byte
// are kept too: resizing, inverting, comparing and the files carry them.
class SCHIFFLI_API TevSaurerNeedlesPattern {
public:
    TevSaurerNeedlesPattern();
    TevSaurerNeedlesPattern(unsigned int needles);
    TevSaurerNeedlesPattern(const TevSaurerNeedlesPattern& other);
    TevSaurerNeedlesPattern& operator=(const TevSaurerNeedlesPattern& other);
    virtual ~TevSaurerNeedlesPattern();

    unsigned int getRapport() const;
    void setRapport(unsigned int rapport);

    unsigned int getNumberOfNeedles() const;
    // Keeps the existing bytes; new bytes are 0. Unchanged when out of memory.
    void setNumberOfNeedles(unsigned int needles);

    // Valid until the number of needles or the whole pattern is next set.
    const unsigned char* getNeedlesPattern() const;
    unsigned int getNeedlesPatternSize() const;
    // Copies the first (needles + 7) / 8 bytes; the pattern's own bytes may
    // be passed. Unchanged when out of memory or given no bytes.
    void setNeedlesPattern(unsigned int needles, const unsigned char* bytes);

    // Needles at or beyond the number of needles are ignored and read as 0.
    void setNeedle(unsigned int needle, int on);
    int getNeedle(unsigned int needle) const;

    // Complements every byte, spare bits included.
    void invert();

    // Only the packed bytes take part, compared as unsigned bytes from the
    // first; a proper prefix is less.
    bool operator==(const TevSaurerNeedlesPattern& other) const;
    bool operator!=(const TevSaurerNeedlesPattern& other) const;
    bool operator<(const TevSaurerNeedlesPattern& other) const;
    bool operator>(const TevSaurerNeedlesPattern& other) const;

private:
    std::uint32_t m_nNeedles;
    std::uint32_t m_nRapport;
    unsigned char* m_pPattern;
    std::uint32_t m_nPatternSize;
};

#endif
