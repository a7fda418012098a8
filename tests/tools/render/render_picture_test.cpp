#include "tests/support/test_files.h"
#include "tests/tools/render/render_test_support.h"
#include "tools/schiffli/render/render_caption.h"
#include "tools/schiffli/render/render_draw.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <fstream>

namespace {

const RenderColor kWhite{255, 255, 255, 255};
const RenderColor& Default(int n) {
    return DefaultPalette()[std::size_t(n)];
}

// Two zigzags in colours 0 and 1, a long jump between them along y = 400
// (travel, at the default float limit) and a colour stop; the box is
// 0..1000 x 250..400.
TevXArray<TevStitch> TwoColours() {
    return MakeDesign({{0, 0, 400},
                       {0, 100, 250},
                       {0, 200, 400},
                       {0, 300, 400},
                       {1, 700, 400},
                       {2, 700, 400, 1},
                       {0, 800, 250, 1},
                       {0, 900, 400, 1},
                       {0, 1000, 250, 1}});
}

struct Extent {
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
};

// Over the rows above `bottom` (by default all): the legend under the
// design has a swatch of every colour.
template <typename Test> Extent ExtentWhere(const Picture& p, Test test, int bottom = INT_MAX) {
    Extent e;
    for (int y = 0; y < std::min(p.height, bottom); ++y)
        for (int x = 0; x < p.width; ++x)
            if (test(p.At(x, y))) {
                e = {std::min(e.minX, x), std::min(e.minY, y), std::max(e.maxX, x),
                     std::max(e.maxY, y)};
            }
    return e;
}

Extent ExtentOf(const Picture& p, const RenderColor& c, int bottom = INT_MAX) {
    return ExtentWhere(
        p, [&](const RenderColor& pixel) { return pixel == c; }, bottom);
}

// Colour 0 (a red) at any coverage: thin lines may have no fully covered pixel.
bool Reddish(const RenderColor& c) {
    return c.r > 150 && c.r - c.g > 60 && c.r - c.b > 40;
}

int CountIf(const Picture& p, int x0, int y0, int x1, int y1, bool (*test)(const RenderColor&)) {
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(p.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(p.width, x1); ++x)
            n += test(p.At(x, y));
    return n;
}

bool NotWhite(const RenderColor& c) {
    return c != kWhite;
}
bool Dark(const RenderColor& c) {
    return c.a == 255 && c.r < 120 && c.g < 120 && c.b < 120;
}

class RenderPictureTest : public TempDirTest {
protected:
    void SetUp() override {
        SKIP_WITHOUT_CAIRO();
        TempDirTest::SetUp();
    }
    Picture Render(const TevXArray<TevStitch>& design, const RenderOptions& options = {}) {
        RenderToFile(design, options, Path("out.png"));
        return LoadPng(Path("out.png"));
    }
};

TEST_F(RenderPictureTest, StitchesOfBothColoursLieInsideTheMappedBox) {
    const TevXArray<TevStitch> design = TwoColours();
    const Picture p = Render(design);
    ASSERT_EQ(p.width, 1200);
    const RenderLayout l = LayoutFor(MeasureDesign(design), 1200, 2);
    ASSERT_EQ(p.height, l.height);

    EXPECT_GT(CountIf(p, 0, 0, p.width, p.height, NotWhite), 1000);
    for (int n : {0, 1}) {
        const Extent e = ExtentOf(p, Default(n), int(l.footerTop));
        ASSERT_LE(e.minX, e.maxX) << "colour " << n << " missing";
        EXPECT_GE(e.minX, l.ToX(0) - 3 * l.lineWidth) << n;
        EXPECT_LE(e.maxX, l.ToX(1000) + 3 * l.lineWidth) << n;
        EXPECT_GE(e.minY, l.ToY(250) - 3 * l.lineWidth) << n;
        EXPECT_LE(e.maxY, l.ToY(400) + 3 * l.lineWidth) << n;
    }
    EXPECT_EQ(p.Count(Default(2)), 0);
}

// Design y runs down: a run of growing y is drawn downwards.
TEST_F(RenderPictureTest, LargerYIsLowerAndXRight) {
    // Colour 0 along the top edge to the right, colour 1 from its end down.
    const TevXArray<TevStitch> design = MakeDesign({{0, 0, 0},
                                                    {0, 150, 0},
                                                    {0, 300, 0},
                                                    {2, 300, 0, 1},
                                                    {0, 300, 150, 1},
                                                    {0, 300, 300, 1},
                                                    {0, 300, 450, 1}});
    const Picture p = Render(design);
    const int area = int(LayoutFor(MeasureDesign(design), 1200, 2).footerTop);
    const Extent across = ExtentOf(p, Default(0), area);
    const Extent down = ExtentOf(p, Default(1), area);
    EXPECT_LT(across.maxY, down.minY + 12);
    EXPECT_GT(down.maxY - down.minY, 3 * (across.maxY - across.minY));
    EXPECT_GT(down.minX, (across.minX + across.maxX) / 2);
}

TEST_F(RenderPictureTest, HeightFollowsTheDesignsAspect) {
    for (int width : {400, 1200, 3000}) {
        RenderOptions options;
        options.width = width;
        options.floatLimit = 2000;
        const TevXArray<TevStitch> design = MakeDesign({{0, 0, 0}, {0, 1000, 0}, {0, 1000, 500}});
        const Picture p = Render(design, options);
        ASSERT_EQ(p.width, width);
        const Extent e =
            ExtentWhere(p, Reddish, int(LayoutFor(MeasureDesign(design), width, 1).footerTop));
        const double drawnRatio = double(e.maxX - e.minX) / (e.maxY - e.minY);
        EXPECT_NEAR(drawnRatio, 2.0, 0.1) << width;
        EXPECT_LT(p.height, width) << width;
    }
}

TEST_F(RenderPictureTest, JumpIsDrawnUnlessSwitchedOff) {
    const TevXArray<TevStitch> design = TwoColours();
    const RenderLayout l = LayoutFor(MeasureDesign(design), 1200);
    // The middle of the jump from (300, 400) to (700, 400); nothing else is there.
    const int x0 = int(l.ToX(400)), x1 = int(l.ToX(600));
    const int y0 = int(l.ToY(400)) - 4, y1 = int(l.ToY(400)) + 5;

    EXPECT_GT(CountIf(Render(design), x0, y0, x1, y1, NotWhite), 20);
    RenderOptions options;
    options.showJumps = false;
    const Picture without = Render(design, options);
    EXPECT_EQ(CountIf(without, x0, y0, x1, y1, NotWhite), 0);
    EXPECT_GT(without.Count(Default(1)), 0);
}

TEST_F(RenderPictureTest, StopShowsItsColourAndNumber) {
    for (unsigned char type : {2, 3}) {
        const TevXArray<TevStitch> design =
            MakeDesign({{0, 0, 0}, {0, 500, 0}, {type, 500, 250, 5}, {0, 1000, 500, 5}});
        const RenderLayout l = LayoutFor(MeasureDesign(design), 1200);
        const Picture p = Render(design);
        const int x = int(l.ToX(500)), y = int(l.ToY(250));
        EXPECT_EQ(p.At(x, y), Default(5)) << int(type);
        // The number sits above and to the right of the marker.
        const int r = int(3 * l.lineWidth), f = int(l.fontSize);
        EXPECT_GT(CountIf(p, x + r, y - r - f, x + r + f, y - r, Dark), 3) << int(type);
    }
}

TEST_F(RenderPictureTest, BorerSectionIsHighlightedWithItsHoles) {
    const TevXArray<TevStitch> design = MakeDesign({{0, 0, 0},
                                                    {8, 100, 0},
                                                    {0, 200, 0},
                                                    {0, 300, 0},
                                                    {0, 400, 0},
                                                    {9, 400, 0},
                                                    {0, 1000, 0},
                                                    {0, 1000, 300}});
    const RenderLayout l = LayoutFor(MeasureDesign(design), 1200);
    const Picture p = Render(design);
    const int y = int(l.ToY(0));
    auto highlight = [](const RenderColor& c) {
        auto over = [](int channel) { return 255 - kBorerColor.a * (255 - channel) / 255; };
        return c.a == 255 && std::abs(c.r - over(kBorerColor.r)) <= 3 &&
               std::abs(c.g - over(kBorerColor.g)) <= 3 && std::abs(c.b - over(kBorerColor.b)) <= 3;
    };
    EXPECT_GT(CountIf(p, int(l.ToX(100)), y - 8, int(l.ToX(400)), y + 8, highlight), 50);
    EXPECT_EQ(CountIf(p, int(l.ToX(450)), y - 8, p.width, y + 8, highlight), 0);

    const int r = int(3 * l.lineWidth);
    for (int hole : {200, 300, 400})
        EXPECT_GT(
            CountIf(p, int(l.ToX(hole)) - r, y - r, int(l.ToX(hole)) + r + 1, y + r + 1, Dark), 3)
            << hole;
    EXPECT_EQ(CountIf(p, int(l.ToX(250)) - 2, y - 2, int(l.ToX(250)) + 3, y + 3, Dark), 0);
}

// A PNG leaves out a long line over parts already wholly of its colour; a
// line of another colour over such a part must still be drawn.
TEST_F(RenderPictureTest, ALineOverAPartFilledWithAnotherColourIsDrawn) {
    TevXArray<TevStitch> design;
    auto add = [&design](unsigned char type, short x, short y, unsigned char color) {
        TevStitch s;
        s.setFlags(type);
        s.setPoint(TevCoord<short>(x, y));
        s.setColor(color);
        design.add(s);
    };
    // Colour 0 fills the box row by row in stitches of 100 units, then
    // colour 1 crosses it in stitches as long, each long enough for a line
    // that could be left out.
    for (short y = 0; y <= 1000; ++y)
        for (short step = 0; step <= 10; ++step)
            add(0, short(y % 2 ? 1000 - 100 * step : 100 * step), y, 0);
    add(2, 0, 500, 1);
    for (short x = 100; x <= 1000; x = short(x + 100))
        add(0, x, 500, 1);
    const RenderLayout l = LayoutFor(MeasureDesign(design), 1200);
    const Picture p = Render(design);
    const int y = int(l.ToY(500));
    const int x0 = int(l.ToX(150)), x1 = int(l.ToX(950));
    const int top = int(l.ToY(100)), bottom = int(l.ToY(400));
    ASSERT_EQ(p.Count(Default(0), x0, top, x1, bottom), (x1 - x0) * (bottom - top));
    // Every column of the crossing holds the line's full width in colour 1.
    EXPECT_GE(p.Count(Default(1), x0, y - 1, x1, y + 2), int(l.lineWidth) * (x1 - x0));
}

// A travel line across a part already of its grey is stroked only beyond
// it, and its dashes there fall where they fall on the whole line.
TEST_F(RenderPictureTest, ATravelLineCutShortKeepsItsDashes) {
    TevXArray<TevStitch> design;
    auto add = [&design](short x, short y) { design.add(MakeDesign({{0, x, y}})[0]); };
    for (short y = 0; y <= 1000; y = short(y + 4))
        for (short step = 0; step <= 10; ++step)
            add(short(y % 8 ? 100 * step : 1000 - 100 * step), y);
    add(0, 1000);
    add(-1000, 502);
    add(2000, 502);
    const RenderLayout l = LayoutFor(MeasureDesign(design), 1200);
    const int y = int(l.ToY(502));
    // The box in the travel grey, which the line can leave out, or in a
    // grey a little lighter, which it must cross whole.
    RenderOptions same, other;
    same.palette[0] = kJumpColor;
    other.palette[0] = {0xa0, 0xa0, 0xa0, 255};
    const Picture cut = Render(design, same), whole = Render(design, other);
    int dashEnds = 0;
    for (int x = int(l.ToX(-900)); x < int(l.ToX(1900)); ++x) {
        if (x > int(l.ToX(-20)) && x < int(l.ToX(1020)))
            continue;
        for (int row = y - 2; row <= y + 2; ++row) {
            const bool a = cut.At(x, row) != kWhite, b = whole.At(x, row) != kWhite;
            EXPECT_EQ(a, b) << x << "," << row;
            dashEnds += a != (cut.At(x - 1, row) != kWhite);
        }
    }
    EXPECT_GT(dashEnds, 100);
}

TEST_F(RenderPictureTest, ColoursAndBackgroundCanBeChosen) {
    RenderOptions options;
    std::string error;
    ASSERT_TRUE(ApplyColorList("#102030", options.palette, error)) << error;
    options.background = {0x20, 0x30, 0x40, 255};
    Picture p = Render(TwoColours(), options);
    EXPECT_EQ(p.Count(Default(0)), 0);
    EXPECT_GT(p.Count({0x10, 0x20, 0x30, 255}), 0);
    EXPECT_GT(p.Count(Default(1)), 0);
    EXPECT_EQ(p.At(0, 0), options.background);

    options.background = *ParseBackground("none");
    p = Render(TwoColours(), options);
    EXPECT_EQ(p.At(0, 0).a, 0);
    EXPECT_GT(p.Count({0x10, 0x20, 0x30, 255}), 0);
}

TEST_F(RenderPictureTest, DegenerateAndExtremeDesignsStillDraw) {
    const std::vector<std::pair<const char*, TevXArray<TevStitch>>> cases = {
        {"one point", MakeDesign({{0, 5, 5}})},
        {"flat line", MakeDesign({{0, 0, 0}, {0, 900, 0}})},
        {"upright line", MakeDesign({{0, 0, 0}, {0, 0, 900}})},
        {"full range", MakeDesign({{0, -32768, -32768}, {0, 32767, 32767}})},
    };
    for (const auto& [name, design] : cases) {
        const Picture p = Render(design);
        EXPECT_EQ(p.width, 1200) << name;
        EXPECT_GT(p.height, 0) << name;
        EXPECT_LE(p.height, 2 * 1200 + 200) << name;
        EXPECT_GT(CountIf(p, 0, 0, p.width, p.height, NotWhite), 0) << name;
    }
}

TEST_F(RenderPictureTest, EmptyDesignIsRefused) {
    std::ofstream out(Path("out.png"), std::ios::binary);
    std::string error;
    EXPECT_FALSE(RenderDesign(TevXArray<TevStitch>(), {}, PictureFormat::Png, out, error));
    EXPECT_NE(error.find("no stitches"), std::string::npos) << error;
}

TEST_F(RenderPictureTest, CaptionSurvivesAFileNameThatIsNotUtf8) {
    RenderOptions options;
    options.title = "bad\xff\xc0\x80name.t15";
    const TevXArray<TevStitch> design = TwoColours();
    const Picture p = Render(design, options);
    const RenderLayout l = LayoutFor(MeasureDesign(design), 1200);
    EXPECT_GT(CountIf(p, 0, int(l.footerTop + 1.5 * l.fontSize), p.width, p.height, Dark), 50);
}

TEST(ValidUtf8Test, InvalidBytesBecomeQuestionMarks) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"plain.t15", "plain.t15"},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\xa7\xb5", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\xa7\xb5"},
        {"a\xff"
         "b",
         "a?b"},
        {"\xc0\x80", "??"},           // overlong
        {"\xed\xa0\x80", "???"},      // surrogate
        {"\xf4\x90\x80\x80", "????"}, // above U+10FFFF
        {"end\xe2\x82", "end??"},     // cut short
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(ValidUtf8(in), out) << in;
}

} // namespace
