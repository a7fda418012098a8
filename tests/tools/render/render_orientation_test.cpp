#include "tests/tools/render/render_test_support.h"
#include "tests/tools/tool_test.h"
#include "tools/schiffli/render/render_draw.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

namespace {

// A DST file as another program writes it: ten stitches of 9 units, all to
// the north (DST's y points up), nothing else.
Bytes NorthArrowDst() {
    std::string header = "LA:arrow           \rST:     11\rCO:  0\r+X:    0\r-X:    0\r"
                         "+Y:   90\r-Y:    0\rAX:+    0\rAY:+   90\rMX:+    0\rMY:+    0\r"
                         "PD:******\r\x1a";
    header.resize(512, ' ');
    return Concat({Bytes(header.begin(), header.end()), Repeat(FromHex("20 00 03"), 10),
                   FromHex("00 00 F3")});
}

bool IsRed(const RenderColor& c) {
    return c.a == 255 && c.r > 150 && c.r - c.g > 60 && c.r - c.b > 40;
}

bool IsInk(const RenderColor& c) {
    return c.a == 255 && c.r < 90 && c.g < 90 && c.b < 90;
}

// Ink at any coverage: a thin ring may have no fully covered pixel.
bool IsGrey(const RenderColor& c) {
    return c.a == 255 && c.r < 200 && std::abs(c.r - c.g) < 20 && std::abs(c.g - c.b) < 20;
}

using RenderOrientationTest = ToolTest;

// The line runs from the start mark, an open circle around the thread, at
// the bottom, to the end mark, a filled square, at the top.
TEST_F(RenderOrientationTest, StitchesToTheNorthAreDrawnUpwards) {
    SKIP_WITHOUT_CAIRO();
    WriteBytes(Path("arrow.dst"), NorthArrowDst());
    const ToolRun run = Run({"render", "arrow.dst", "arrow.png"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Picture p = LoadPng(Path("arrow.png"));

    // The thread's column and its ends; the legend's swatch is at the left.
    int minX = INT_MAX, maxX = INT_MIN, top = INT_MAX, bottom = INT_MIN;
    for (int y = 0; y < p.height; ++y)
        for (int x = p.width / 4; x < p.width; ++x)
            if (IsRed(p.At(x, y))) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    ASSERT_LE(minX, maxX) << "no thread drawn";
    const int x = (minX + maxX) / 2;
    EXPECT_LT(maxX - minX, 12);
    EXPECT_GT(bottom - top, p.height / 2);
    // Just beyond the top of the thread lies the square, solid ink; the
    // thread runs on inside the circle at the bottom, with ink to its sides.
    EXPECT_TRUE(IsInk(p.At(x, top - 2))) << "no end mark at the top";
    EXPECT_TRUE(IsRed(p.At(x, bottom - 2)));
    int ringSides = 0;
    for (int dx = 3; dx < 12; ++dx)
        ringSides += IsGrey(p.At(x - dx, bottom - 2)) + IsGrey(p.At(x + dx, bottom - 2));
    EXPECT_GE(ringSides, 2) << "no start mark at the bottom";
    int inkBelow = 0;
    for (int dy = 3; dy < 12; ++dy)
        inkBelow += IsGrey(p.At(x, bottom + dy));
    EXPECT_GE(inkBelow, 1) << "the ring closes below the start";
}

} // namespace
