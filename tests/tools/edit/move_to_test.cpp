#include "tools/schiffli/edit/move_to.h"

#include "tests/tools/edit/edit_test_support.h"

#include <gtest/gtest.h>

namespace {

TEST(MoveTo, EachOriginLandsOnTheTarget) {
    // The jump lies outside the box of the needle points, which it does not
    // widen; the box is x -10..20, y 4..9.
    const Design design = MakeDesign({{1, -50, -50}, {0, 20, 9}, {0, -10, 4}, {3, 0, 5}});
    const struct {
        DesignOrigin origin;
        PlanePoint target;
        std::vector<Row> expected;
    } cases[] = {
        {DesignOrigin::First,
         {0, 0},
         {{1, -70, -59, 0}, {0, 0, 0, 0}, {0, -30, -5, 0}, {3, -20, -4, 0}}},
        {DesignOrigin::Corner,
         {0, 0},
         {{1, -40, -54, 0}, {0, 30, 5, 0}, {0, 0, 0, 0}, {3, 10, 1, 0}}},
        // The centre (5, 6.5) moves by whole units, its half rounded away
        // from zero.
        {DesignOrigin::Centre,
         {100, 100},
         {{1, 45, 44, 0}, {0, 115, 103, 0}, {0, 85, 98, 0}, {3, 95, 99, 0}}},
    };
    for (const auto& c : cases) {
        Design d = design;
        std::string error;
        ASSERT_TRUE(MoveDesignTo(d, c.origin, c.target, error)) << error;
        EXPECT_EQ(RowsOf(d), c.expected) << int(c.origin);
    }
}

TEST(MoveTo, ADesignOfJumpsAloneIsPlacedByItsStitches) {
    Design d = MakeDesign({{1, 10, 10}, {1, 30, 20}});
    std::string error;
    ASSERT_TRUE(MoveDesignTo(d, DesignOrigin::Centre, {0, 0}, error)) << error;
    EXPECT_EQ(RowsOf(d), (std::vector<Row>{{1, -10, -5, 0}, {1, 10, 5, 0}}));
}

TEST(MoveTo, PlacesTextOfOriginsAndPoints) {
    EXPECT_EQ(ParseOrigin("center"), DesignOrigin::Centre);
    EXPECT_EQ(ParseOrigin("corner"), DesignOrigin::Corner);
    EXPECT_FALSE(ParseOrigin("middle"));
    const struct {
        const char* text;
        bool valid;
        double x, y;
    } points[] = {
        {"10,-20", true, 10, -20}, {"-0.5,3e2", true, -0.5, 300}, {"1", false, 0, 0},
        {"1,", false, 0, 0},       {",1", false, 0, 0},           {"1,2,3", false, 0, 0},
        {"a,b", false, 0, 0},      {"1, 2", false, 0, 0},         {"inf,0", false, 0, 0},
        {"nan,0", false, 0, 0},
    };
    for (const auto& p : points) {
        const auto point = ParsePlanePoint(p.text);
        EXPECT_EQ(point.has_value(), p.valid) << p.text;
        if (point && p.valid) {
            EXPECT_EQ(point->x, p.x) << p.text;
            EXPECT_EQ(point->y, p.y) << p.text;
        }
    }
}

} // namespace
