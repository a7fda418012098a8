#include "tools/schiffli/edit/fit_repeat.h"

#include "tests/tools/edit/edit_test_support.h"
#include "tools/schiffli/edit/design_places.h"

#include <gtest/gtest.h>

namespace {

int widthOf(const Design& d) {
    const DesignBox box = BoxOf(d);
    return box.maxX - box.minX;
}

// The design scaled by s about the pivot and taken through after, as the
// edit does it.
Design scaled(const Design& d, double s, PlanePoint pivot, const PlaneMap& after) {
    Design out = d;
    std::string error;
    EXPECT_TRUE(MapDesign(out, PlaneMap::Scaling(s, s, pivot).Then(after), error)) << error;
    return out;
}

TEST(FitRepeat, TheLargestScaleWhoseRoundedWidthFits) {
    // The jump reaches far beyond the needle points and does not count.
    const Design design = MakeDesign({{1, -900, 0}, {0, 3, 7}, {0, 100, 40}, {0, 57, -3}});
    const struct {
        const char* name;
        PlanePoint pivot;
        PlaneMap after;
        double width;
    } cases[] = {
        {"down to a repeat", {51.5, 18.5}, PlaneMap(), 54.14},
        {"up to a repeat", {0, 0}, PlaneMap(), 541.4},
        {"a whole width", {0, 0}, PlaneMap(), 50},
        {"mirrored", {10, 0}, PlaneMap::Mirroring(MirrorAxis::X, {10, 0}), 71},
        {"turned: the height becomes the width", {0, 0}, PlaneMap::Rotation(90, {0, 0}), 30},
        {"turned a little", {3, 3}, PlaneMap::Rotation(20, {3, 3}), 77.7},
    };
    for (const auto& c : cases) {
        const auto scale = FitScale(design, c.pivot, c.after, c.width);
        ASSERT_TRUE(scale) << c.name;
        EXPECT_LE(widthOf(scaled(design, *scale, c.pivot, c.after)), c.width) << c.name;
        EXPECT_GT(widthOf(scaled(design, *scale * (1 + 1e-9), c.pivot, c.after)), c.width)
            << c.name << ": a larger scale fits as well";
    }
}

TEST(FitRepeat, ADesignWithoutWidthHasNoScale) {
    const Design upright = MakeDesign({{0, 5, 0}, {0, 5, 100}, {1, 900, 0}});
    EXPECT_FALSE(FitScale(upright, {5, 50}, PlaneMap(), 100));
    EXPECT_TRUE(FitScale(upright, {5, 50}, PlaneMap::Rotation(90, {5, 50}), 100));
}

} // namespace
