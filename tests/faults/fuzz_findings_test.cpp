#if !defined(_WIN32) // the settings text parser is the POSIX one

#include "schiffli/platform/profile_text.h"

#include <gtest/gtest.h>

// Inputs that the fuzz harnesses once broke, cut down to what shows the fault.

namespace {

TEST(FuzzFindingsTest, AValueSetInASettingsTextEndingInALoneCarriageReturnIsFoundAgain) {
    for (const std::string text :
         {"\r", "[A]\r", "x=1\r", "[PARAMETERS]\r", "[PARAMETERS]\r\n\r"}) {
        const std::string updated = ProfileSetValue(text, "PARAMETERS", "MAX_STITCH", "7");
        std::string value;
        EXPECT_TRUE(ProfileFindValue(updated, "PARAMETERS", "MAX_STITCH", value)) << text;
        EXPECT_EQ(value, "7");
    }
}

} // namespace

#endif
