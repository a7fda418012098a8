#ifndef SCHIFFLI_TESTS_TOOLS_FORMATS_STITCH_LIST_DESIGNS_H
#define SCHIFFLI_TESTS_TOOLS_FORMATS_STITCH_LIST_DESIGNS_H

#include "tools/schiffli/formats/design.h"

#include <cstdint>

inline TevStitch MakeStitch(int type, short x, short y, int color, int code, short arg1,
                            short arg2) {
    TevStitch s;
    s.setFlags(static_cast<unsigned char>(type));
    s.setPoint(TevCoord<short>(x, y));
    s.setColor(static_cast<unsigned char>(color));
    TevSaurer record;
    record.code = static_cast<std::uint8_t>(code);
    record.arg1 = arg1;
    record.arg2 = arg2;
    s.setSaurer(record);
    return s;
}

// Every field at both ends of its range.
inline Design ExtremeDesign() {
    Design d;
    d.add(MakeStitch(0, 0, 0, 0, 0, 0, 0));
    d.add(MakeStitch(9, -32768, 32767, 255, 255, -32768, 32767));
    d.add(MakeStitch(6, 32767, -32768, 19, 0xFE, 32767, -32768));
    return d;
}

// One stitch per 16-bit value v: x = v, y, arg1 and arg2 other values of the
// same range, colour and code v's low byte, the stitch types in turn.
inline Design EveryValueDesign() {
    static const int kTypes[] = {0, 1, 2, 3, 4, 6, 8, 9};
    Design d;
    for (int v = -32768; v < 32768; ++v)
        d.add(MakeStitch(kTypes[v & 7], short(v), short(-1 - v), v & 255, (v >> 8) & 255,
                         short(v * 7), short(v / 3)));
    return d;
}

// The stitch most accepted-input cases hold.
inline Design OneStitch() {
    Design d;
    d.add(MakeStitch(1, 2, 3, 4, 5, 6, 7));
    return d;
}

#endif
