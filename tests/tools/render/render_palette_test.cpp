#include "tools/schiffli/render/render_layout.h"
#include "tools/schiffli/render/render_palette.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace {

TEST(RenderPaletteTest, TwentyDistinctColoursThatWrap) {
    const Palette& p = DefaultPalette();
    std::set<std::tuple<int, int, int>> seen;
    for (const RenderColor& c : p)
        seen.insert({c.r, c.g, c.b});
    EXPECT_EQ(seen.size(), std::size_t(kPaletteSize));
    EXPECT_EQ(&PaletteColor(p, 20), &p[0]);
    EXPECT_EQ(&PaletteColor(p, 255), &p[15]);
    EXPECT_EQ(&PaletteColor(p, -2), &p[18]);
}

TEST(RenderPaletteTest, ParseColor) {
    const std::vector<std::pair<const char*, std::optional<RenderColor>>> cases = {
        {"#ff8000", RenderColor{255, 128, 0, 255}},
        {"0A0b0C", RenderColor{10, 11, 12, 255}},
        {"#fff", std::nullopt},
        {"#ff80001", std::nullopt},
        {"#gg0000", std::nullopt},
        {"", std::nullopt},
        {"red", std::nullopt},
    };
    for (const auto& [text, color] : cases)
        EXPECT_EQ(ParseColor(text), color) << text;
    EXPECT_EQ(ParseBackground("None")->a, 0);
    EXPECT_EQ(ParseBackground("transparent")->a, 0);
    EXPECT_EQ(ParseBackground("#000000"), (RenderColor{0, 0, 0, 255}));
    EXPECT_FALSE(ParseBackground("nothing"));
}

TEST(RenderPaletteTest, ColorListReplacesByPosition) {
    Palette p = DefaultPalette();
    std::string error;
    ASSERT_TRUE(ApplyColorList("#010101,,#030303", p, error)) << error;
    EXPECT_EQ(p[0], (RenderColor{1, 1, 1, 255}));
    EXPECT_EQ(p[1], DefaultPalette()[1]);
    EXPECT_EQ(p[2], (RenderColor{3, 3, 3, 255}));
    EXPECT_EQ(p[3], DefaultPalette()[3]);

    std::string twenty;
    for (int i = 0; i < kPaletteSize; ++i)
        twenty += "#000000,";
    const std::vector<std::pair<std::string, const char*>> bad = {
        {"#010101,blue", "'blue'"},
        {twenty + "#000000", "more than 20"},
    };
    for (const auto& [list, message] : bad) {
        Palette untouched = DefaultPalette();
        EXPECT_FALSE(ApplyColorList(list, untouched, error)) << list;
        EXPECT_NE(error.find(message), std::string::npos) << error;
        EXPECT_EQ(untouched, DefaultPalette()) << "a refused list changed the palette";
    }
}

TEST(RenderLayoutTest, ScaleBarIsARoundLengthThatFits) {
    // Design widths in units (0.1 mm) on a 1200-pixel picture.
    const std::vector<std::pair<int, double>> cases = {
        {1000, 20}, {65535, 1000}, {10, 0.2}, {1, 0.1}, {3000, 50},
    };
    for (const auto& [units, millimetres] : cases) {
        const RenderLayout l = LayoutFor({0, 0, units, units / 2}, 1200);
        const ScaleBar bar = ScaleBarFor(l);
        EXPECT_DOUBLE_EQ(bar.millimetres, millimetres) << units;
        EXPECT_NEAR(bar.pixels, millimetres * 10 * l.placement.scale, 1e-9) << units;
        EXPECT_LE(bar.pixels, l.width - 2 * l.margin) << units;
    }
}

} // namespace
