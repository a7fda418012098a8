#include "tools/schiffli/edit/design_edit.h"

#include "tests/tools/edit/edit_test_support.h"

#include <gtest/gtest.h>

namespace {

Design line() {
    return MakeDesign({{1, 0, 0}, {0, 10, 0}, {0, 30, 0}});
}

TEST(DesignEdit, EditsApplyInTheirOwnOrder) {
    const Design other = MakeDesign({{0, 0, 0}, {0, 5, 0}});
    const auto edit = [](auto change) {
        DesignEdit e;
        change(e);
        return e;
    };
    const struct {
        const char* name;
        DesignEdit edit;
        std::vector<Row> expected;
    } cases[] = {
        {"the scale before the turn, both about the point given",
         edit([](DesignEdit& e) {
             e.scaleX = 2;
             e.rotateDegrees = 90;
             e.about = PlanePoint{0, 0};
         }),
         {{1, 0, 0, 0}, {0, 0, 20, 0}, {0, 0, 60, 0}}},
        {"the mirror and the scale about the centre of the needle points",
         edit([](DesignEdit& e) {
             e.scaleX = e.scaleY = 0.5;
             e.mirror = MirrorAxis::X;
         }),
         {{1, 30, 0, 0}, {0, 25, 0, 0}, {0, 15, 0, 0}}},
        {"the move after the scale puts the first needle point at the target",
         edit([](DesignEdit& e) {
             e.scaleX = 3;
             e.moveTo = PlanePoint{-7, 2};
         }),
         {{1, -37, 2, 0}, {0, -7, 2, 0}, {0, 53, 2, 0}}},
        {"the merged design as it is, then the colours over both",
         edit([&other](DesignEdit& e) {
             e.scaleX = 2;
             e.about = PlanePoint{0, 0};
             e.merge = &other;
             e.mergeAt = PlanePoint{100, 0};
             e.colors.emplace();
             e.colors->to[0] = 5;
         }),
         {{1, 0, 0, 5},
          {0, 20, 0, 5},
          {0, 60, 0, 5},
          {2, 60, 0, 1},
          {1, 100, 0, 1},
          {0, 100, 0, 1},
          {0, 105, 0, 1}}},
    };
    for (const auto& c : cases) {
        Design d = line();
        EditOutcome outcome;
        std::string error;
        ASSERT_TRUE(ApplyEdit(d, c.edit, nullptr, outcome, error)) << c.name << ": " << error;
        EXPECT_EQ(RowsOf(d), c.expected) << c.name;
    }
}

TEST(DesignEdit, FitTellsTheScaleAndTheLimitsWarn) {
    DesignEdit e;
    e.fitWidth = 150; // the needle points are 20 units wide
    e.about = PlanePoint{0, 0};
    StitchLimits limits;
    Design d = line();
    EditOutcome outcome;
    std::string error;
    ASSERT_TRUE(ApplyEdit(d, e, &limits, outcome, error)) << error;
    // Until 30 units reach 225.5, both ends round to a width of 150.
    EXPECT_NEAR(outcome.scale, 225.5 / 30, 1e-9);
    EXPECT_EQ(RowsOf(d), (std::vector<Row>{{1, 0, 0, 0}, {0, 75, 0, 0}, {0, 225, 0, 0}}));
    ASSERT_EQ(outcome.warnings.size(), 1u);
    EXPECT_NE(outcome.warnings[0].find("up to 15.00 mm: stitch 2"), std::string::npos)
        << outcome.warnings[0];
}

TEST(DesignEdit, AFailureLeavesTheDesignAsItWas) {
    const Design wide = MakeDesign({{0, 0, 0}, {0, 20000, 0}});
    const Design upright = MakeDesign({{0, 0, 0}, {0, 0, 50}});
    const struct {
        const char* name;
        Design design;
        DesignEdit edit;
        std::string error;
    } cases[] = {
        {"the move after a scale", line(),
         [] {
             DesignEdit e;
             e.scaleX = 2;
             e.moveTo = PlanePoint{32760, 0};
             return e;
         }(),
         "the edit puts stitch 2"},
        {"the merge after a scale", line(),
         [&wide] {
             DesignEdit e;
             e.scaleX = 2;
             e.merge = &wide;
             e.mergeAt = PlanePoint{20000, 0};
             return e;
         }(),
         "the merged design: the edit puts stitch 1 at x 40000"},
        {"a fit without width", upright,
         [] {
             DesignEdit e;
             e.fitWidth = 100;
             return e;
         }(),
         "the design has no width to fit"},
    };
    for (const auto& c : cases) {
        Design d = c.design;
        EditOutcome outcome;
        std::string error;
        EXPECT_FALSE(ApplyEdit(d, c.edit, nullptr, outcome, error)) << c.name;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(RowsOf(d), RowsOf(c.design)) << c.name;
    }
}

} // namespace
