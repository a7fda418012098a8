#include "tools/schiffli/edit/design_edit.h"
#include "tools/schiffli/edit/plane_map.h"

#include "tests/tools/edit/edit_test_support.h"
#include "tests/tools/formats/stitch_list_designs.h"

#include <gtest/gtest.h>

namespace {

// A jump, two stitches and a colour stop around the box x 0..10, y 0..20.
Design corner() {
    return MakeDesign({{1, 0, 0}, {0, 10, 0}, {0, 0, 20}, {2, 0, 20, 1}});
}

TEST(PlaneMap, EachEditMovesThePointsAsSeen) {
    const PlanePoint centre{5, 10};
    const struct {
        const char* name;
        PlaneMap map;
        std::vector<Row> expected;
    } cases[] = {
        {"mirror x about the centre: left and right change places",
         PlaneMap::Mirroring(MirrorAxis::X, centre),
         {{1, 10, 0, 0}, {0, 0, 0, 0}, {0, 10, 20, 0}, {2, 10, 20, 1}}},
        {"mirror y about the centre: top and bottom",
         PlaneMap::Mirroring(MirrorAxis::Y, centre),
         {{1, 0, 20, 0}, {0, 10, 20, 0}, {0, 0, 0, 0}, {2, 0, 0, 1}}},
        {"a quarter turn about the origin is clockwise with y down",
         PlaneMap::Rotation(90, {0, 0}),
         {{1, 0, 0, 0}, {0, 0, 10, 0}, {0, -20, 0, 0}, {2, -20, 0, 1}}},
        {"a turn the other way",
         PlaneMap::Rotation(-90, {0, 0}),
         {{1, 0, 0, 0}, {0, 0, -10, 0}, {0, 20, 0, 0}, {2, 20, 0, 1}}},
        {"a whole turn and a half about the centre",
         PlaneMap::Rotation(540, centre),
         {{1, 10, 20, 0}, {0, 0, 20, 0}, {0, 10, 0, 0}, {2, 10, 0, 1}}},
        {"30 degrees, rounded to the nearest unit",
         PlaneMap::Rotation(30, {0, 0}),
         {{1, 0, 0, 0}, {0, 9, 5, 0}, {0, -10, 17, 0}, {2, -10, 17, 1}}},
        {"half size about the centre: halves round away from zero",
         PlaneMap::Scaling(0.5, 0.5, {0, 0}).Then(PlaneMap::Scaling(1, 1.25, {0, 0})),
         {{1, 0, 0, 0}, {0, 5, 0, 0}, {0, 0, 13, 0}, {2, 0, 13, 1}}},
        {"scaled across only, about the centre",
         PlaneMap::Scaling(3, 1, centre),
         {{1, -10, 0, 0}, {0, 20, 0, 0}, {0, -10, 20, 0}, {2, -10, 20, 1}}},
    };
    for (const auto& c : cases) {
        Design d = corner();
        std::string error;
        ASSERT_TRUE(MapDesign(d, c.map, error)) << c.name << ": " << error;
        EXPECT_EQ(RowsOf(d), c.expected) << c.name;
    }
}

TEST(PlaneMap, MachineRecordsStayAsTheyAre) {
    Design d;
    d.add(MakeStitch(8, 10, 10, 0, 0x83, -5, 7));
    d.add(MakeStitch(0, 20, 10, 0, 0, 0, 0));
    d.add(MakeStitch(9, 20, 10, 0, 0x84, 1, 2));
    std::string error;
    ASSERT_TRUE(MapDesign(d, PlaneMap::Mirroring(MirrorAxis::X, {0, 0}), error));
    EXPECT_EQ(d[0].getSaurer(), MakeStitch(0, 0, 0, 0, 0x83, -5, 7).getSaurer());
    EXPECT_EQ(d[2].getSaurer(), MakeStitch(0, 0, 0, 0, 0x84, 1, 2).getSaurer());
    EXPECT_EQ(RowsOf(d), (std::vector<Row>{{8, -10, 10, 0}, {0, -20, 10, 0}, {9, -20, 10, 0}}));
}

TEST(PlaneMap, APointBeyondSixteenBitsFailsAndChangesNothing) {
    const struct {
        PlaneMap map;
        std::string error; // empty: the edit fits, to the last unit
    } cases[] = {
        {PlaneMap::Scaling(-3276.8, 1638.35, {0, 0}), ""},
        {PlaneMap::Scaling(4000, 1, {0, 0}), "stitch 1 at x 40000, beyond the coordinates"},
        {PlaneMap::Scaling(-3276.9, 1, {0, 0}), "stitch 1 at x -32769"},
        {PlaneMap::Scaling(1, 1638.4, {0, 0}), "stitch 2 at y 32768"},
    };
    for (const auto& c : cases) {
        Design d = corner();
        std::string error;
        const bool mapped = MapDesign(d, c.map, error);
        EXPECT_EQ(mapped, c.error.empty()) << error;
        if (mapped)
            continue;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_EQ(RowsOf(d), RowsOf(corner()));
    }
}

} // namespace
