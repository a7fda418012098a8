#ifndef SCHIFFLI_TESTS_DST_DST_TEST_DESIGNS_H
#define SCHIFFLI_TESTS_DST_DST_TEST_DESIGNS_H

#include "schiffli/host/tev_stitch.h"
#include "schiffli/host/tev_xarray.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <random>
#include <string>
#include <vector>

struct DstTestStitch {
    int type, x, y, color;
    bool operator==(const DstTestStitch& o) const {
        return type == o.type && x == o.x && y == o.y && color == o.color;
    }
};

inline std::ostream& operator<<(std::ostream& os, const DstTestStitch& s) {
    return os << "{" << s.type << " at (" << s.x << ", " << s.y << ") c" << s.color << "}";
}

inline TevXArray<TevStitch> MakeDesign(std::initializer_list<DstTestStitch> stitches) {
    TevXArray<TevStitch> list;
    for (const DstTestStitch& s : stitches) {
        TevStitch t;
        t.setFlags(static_cast<unsigned char>(s.type));
        t.setPoint(TevCoord<short>(static_cast<short>(s.x), static_cast<short>(s.y)));
        t.setColor(static_cast<unsigned char>(s.color));
        list.add(t);
    }
    return list;
}

inline std::vector<DstTestStitch> Listed(const TevXArray<TevStitch>& list) {
    std::vector<DstTestStitch> out;
    for (int i = 0; i < list.length(); ++i)
        out.push_back(
            {list[i].getFlags(), list[i].getPoint().x, list[i].getPoint().y, list[i].getColor()});
    return out;
}

// A design of n stitches of the given types: mostly short moves, some across
// the whole 16-bit range.
inline TevXArray<TevStitch> RandomDesign(unsigned seed, int n, const std::vector<int>& types) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(types.size()) - 1);
    std::uniform_int_distribution<int> small(-150, 150), any(-32768, 32767), far(0, 9);
    TevXArray<TevStitch> list;
    int x = 0, y = 0;
    for (int i = 0; i < n; ++i) {
        if (far(rng) == 0) {
            x = any(rng);
            y = any(rng);
        } else {
            x = std::min(32767, std::max(-32768, x + small(rng)));
            y = std::min(32767, std::max(-32768, y + small(rng)));
        }
        TevStitch t;
        t.setFlags(static_cast<unsigned char>(types[static_cast<std::size_t>(pick(rng))]));
        t.setPoint(TevCoord<short>(static_cast<short>(x), static_cast<short>(y)));
        list.add(t);
    }
    return list;
}

// Each ordinary stitch of the design comes back in order at its place in
// a read-back that may add stitches of its own (jumps, split steps).
inline void ExpectOrdinaryStitchesKept(const TevXArray<TevStitch>& design,
                                       const std::vector<DstTestStitch>& back) {
    std::size_t at = 0;
    for (const DstTestStitch& s : Listed(design)) {
        if (s.type != 0)
            continue;
        while (at < back.size() && !(back[at].type == 0 && back[at].x == s.x && back[at].y == s.y))
            ++at;
        if (at == back.size()) {
            ADD_FAILURE() << "not read back: " << s;
            return;
        }
        ++at;
    }
}

#endif
