#include "tools/schiffli/edit/merge.h"

#include "tests/tools/edit/edit_test_support.h"

#include <gtest/gtest.h>

namespace {

// Two colours: a stitch of colour 0, a stop to colour 1, a stitch.
Design twoColors() {
    return MakeDesign({{1, 0, 0}, {0, 10, 0}, {2, 10, 0, 1}, {0, 10, 10, 1}});
}

TEST(Merge, TheOtherFollowsAfterAColourStopAndAJump) {
    const struct {
        const char* name;
        Design design, other;
        std::optional<PlanePoint> at;
        std::vector<Row> expected;
    } cases[] = {
        {"the other starts with its own jump, which is kept; its colours follow",
         twoColors(),
         twoColors(),
         std::nullopt,
         {{1, 0, 0, 0},
          {0, 10, 0, 0},
          {2, 10, 0, 1},
          {0, 10, 10, 1},
          {2, 10, 10, 2},
          {1, 0, 0, 2},
          {0, 10, 0, 2},
          {2, 10, 0, 3},
          {0, 10, 10, 3}}},
        {"placed by its first needle point",
         twoColors(),
         twoColors(),
         PlanePoint{100, 0},
         {{1, 0, 0, 0},
          {0, 10, 0, 0},
          {2, 10, 0, 1},
          {0, 10, 10, 1},
          {2, 10, 10, 2},
          {1, 90, 0, 2},
          {0, 100, 0, 2},
          {2, 100, 0, 3},
          {0, 100, 10, 3}}},
        {"a jump is added when the other starts with a stitch",
         MakeDesign({{0, 5, 5}}),
         MakeDesign({{0, 0, 0, 4}, {0, 3, 0, 4}}),
         std::nullopt,
         {{0, 5, 5, 0}, {2, 5, 5, 1}, {1, 0, 0, 1}, {0, 0, 0, 1}, {0, 3, 0, 1}}},
        {"an open borer section is closed first",
         MakeDesign({{8, 0, 0}, {0, 4, 4}}),
         MakeDesign({{0, 9, 9}}),
         std::nullopt,
         {{8, 0, 0, 0}, {0, 4, 4, 0}, {9, 4, 4, 0}, {2, 4, 4, 1}, {1, 9, 9, 1}, {0, 9, 9, 1}}},
        {"nothing to merge", twoColors(), Design(), PlanePoint{5, 5}, RowsOf(twoColors())},
    };
    for (const auto& c : cases) {
        Design d = c.design;
        std::string error;
        ASSERT_TRUE(MergeDesign(d, c.other, c.at, DesignOrigin::First, error)) << c.name << error;
        EXPECT_EQ(RowsOf(d), c.expected) << c.name;
    }
}

TEST(Merge, FailsWithTheDesignAsItWas) {
    const struct {
        Design other;
        PlanePoint at;
        std::string error;
    } cases[] = {
        {MakeDesign({{0, 0, 0}, {0, 0, 0, 254}}), {0, 0}, "its stitch 1 would take colour 256"},
        {MakeDesign({{0, 0, 0}, {0, 100, 0}}), {32700, 0}, "stitch 1 at x 32800"},
    };
    for (const auto& c : cases) {
        Design d = twoColors();
        std::string error;
        EXPECT_FALSE(MergeDesign(d, c.other, c.at, DesignOrigin::First, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_EQ(RowsOf(d), RowsOf(twoColors()));
    }
}

} // namespace
