#include "tools/schiffli/edit/length_changes.h"

#include "tests/tools/edit/edit_test_support.h"
#include "tools/schiffli/edit/plane_map.h"

#include <gtest/gtest.h>

namespace {

TEST(LengthChanges, NamesTheStitchesTheEditTakesPastALimit) {
    // Stitched lines of 100, 121 and 3 units; a jump and a travel line that
    // no machine stitches as they are.
    const Design before = MakeDesign({{0, 0, 0},
                                      {0, 100, 0},
                                      {0, 100, 121},
                                      {0, 103, 121},
                                      {1, 2000, 0},
                                      {0, 2000, 121},
                                      {0, 2000, 2120}});
    StitchLimits limits; // 12 mm, MIN_STITCH 1, 0.1 mm a unit
    const struct {
        const char* name;
        double scale;
        std::vector<std::string> expected;
    } cases[] = {
        {"a little larger: the line that was too long already is no news", 1.1, {}},
        {"larger",
         1.3,
         {"the edit makes 1 stitch longer than the 12.00 mm the machine takes, up to 13.00 mm: "
          "stitch 1"}},
        {"smaller",
         0.3,
         {"the edit makes 1 stitch no longer than MIN_STITCH (1 unit), which T15 leaves out: "
          "stitch 3"}},
        {"the same size", 1, {}},
    };
    for (const auto& c : cases) {
        Design edited = before;
        std::string error;
        ASSERT_TRUE(MapDesign(edited, PlaneMap::Scaling(c.scale, c.scale, {0, 0}), error));
        EXPECT_EQ(LengthChanges(before, edited, limits), c.expected) << c.name;
    }
}

} // namespace
