/*
 * A plain value type that keeps a stitch's fields side by side and does not check them against
 * each other: setting the flags, for instance, leaves the machine record alone.
 */
#ifndef SCHIFFLI_HOST_TEV_STITCH_H
#define SCHIFFLI_HOST_TEV_STITCH_H

#include "schiffli/host/tev_coord.h"
#include "schiffli/host/tev_saurer.h"

// One stitch of a design: point, colour number, stitch type (kept as flags)
// and the machine record.
class TevStitch {
public:
    // Assigning a fresh object also clears the machine record; the result is a copy, so changing
    // it does not change this stitch.
    TevStitch reset() {
        *this = TevStitch();
        return *this;
    }

    // The reference follows later setPoint calls; copy the point to keep the old one.
    const TevCoord<short>& getPoint() const { return m_point; }
    TevCoord<short> setPoint(const TevCoord<short>& p) {
        m_point = p;
        return m_point;
    }

    unsigned char getFlags() const { return m_flags; }
    unsigned char setFlags(unsigned char f) { return m_flags = f; }

    unsigned char getColor() const { return m_color; }
    unsigned char setColor(unsigned char c) { return m_color = c; }

    TevSaurer getSaurer() const { return m_saurer; }
    void setSaurer(const TevSaurer& s) { m_saurer = s; }

    // Stitches that differ only in their machine record are unequal.
    bool operator==(const TevStitch& o) const {
        return m_point == o.m_point && m_color == o.m_color && m_flags == o.m_flags &&
               m_saurer == o.m_saurer;
    }
    bool operator!=(const TevStitch& o) const { return !(*this == o); }

private:
    TevCoord<short> m_point;
    unsigned char m_color = 0;
    unsigned char m_flags = 0;
    TevSaurer m_saurer;
};

#endif
