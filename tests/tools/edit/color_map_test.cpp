#include "tools/schiffli/edit/color_map.h"

#include "tests/tools/edit/edit_test_support.h"

#include <gtest/gtest.h>

namespace {

TEST(ColorMap, RenumbersAllAtOnce) {
    ColorMap map;
    std::string error;
    ASSERT_TRUE(ParseColorMap("1=2,2=1,0=255", map, error)) << error;
    Design d = MakeDesign({{0, 0, 0, 0}, {2, 0, 0, 1}, {0, 1, 1, 1}, {2, 1, 1, 2}, {0, 2, 2, 3}});
    RenumberColors(d, map);
    EXPECT_EQ(
        RowsOf(d),
        (std::vector<Row>{{0, 0, 0, 255}, {2, 0, 0, 2}, {0, 1, 1, 2}, {2, 1, 1, 1}, {0, 2, 2, 3}}));
}

TEST(ColorMap, TextThatIsNoMapSaysWhy) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"", "expected FROM=TO pairs"},
        {"1=2,", "expected FROM=TO pairs"},
        {"1=2,,3=4", "'' is no FROM=TO"},
        {"1", "'1' is no FROM=TO"},
        {"1=256", "'1=256' is no FROM=TO of colour numbers 0 to 255"},
        {"-1=2", "'-1=2' is no FROM=TO"},
        {"1=2=3", "'1=2=3' is no FROM=TO"},
        {"a=1", "'a=1' is no FROM=TO"},
        {"1=2,1=3", "colour 1 is named twice"},
    };
    for (const auto& c : cases) {
        ColorMap map;
        std::string error;
        EXPECT_FALSE(ParseColorMap(c.text, map, error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << ": " << error;
    }
}

} // namespace
