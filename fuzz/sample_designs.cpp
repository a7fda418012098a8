#include "fuzz/sample_designs.h"

#include "schiffli/codec/stitch_type.h"

namespace {

TevStitch stitch(int x, int y, unsigned char type = kStitchNormal, unsigned char color = 0,
                 TevSaurer record = {}) {
    TevStitch s;
    s.setPoint(TevCoord<short>(short(x), short(y)));
    s.setFlags(type);
    s.setColor(color);
    s.setSaurer(record);
    return s;
}

TevXArray<TevStitch> of(std::initializer_list<TevStitch> stitches) {
    TevXArray<TevStitch> list;
    for (const TevStitch& s : stitches)
        list.add(s);
    return list;
}

TevXArray<TevStitch> zigzag() {
    TevXArray<TevStitch> list;
    for (int i = 0; i < 40; ++i)
        list.add(stitch(i * 7, i % 2 ? 60 : -60));
    return list;
}

} // namespace

std::vector<std::pair<std::string, TevXArray<TevStitch>>> SampleDesigns() {
    return {
        {"zigzag", zigzag()},
        {"long-vectors", of({stitch(0, 0), stitch(500, -300), stitch(-30000, 30000),
                             stitch(32767, -32768), stitch(1, 0)})},
        {"colors", of({stitch(0, 0, kStitchJump), stitch(10, 10), stitch(20, 0),
                       stitch(20, 0, kStitchStopColor, 2), stitch(40, 40, kStitchJump),
                       stitch(50, 30), stitch(50, 30, kStitchStop), stitch(60, 20)})},
        {"borer", of({stitch(0, 0), stitch(5, 5, kStitchBorerOn), stitch(15, 5), stitch(15, 15),
                      stitch(20, 20, kStitchBorerOff), stitch(40, 20)})},
        {"commands", of({stitch(0, 0), stitch(10, 0, kStitchCommand4, 0, {0x84, 3, -4}),
                         stitch(20, 0, kStitchCommand6, 1, {0xC2, 0, 0}), stitch(30, 5)})},
    };
}
