#if !defined(_WIN32)

#include "schiffli/platform/profile_text.h"
#include "tests/support/test_files.h"

#include <climits>

namespace {

struct FindCase {
    const char* text;
    bool found;
    const char* value;
};

TEST(ProfileTextTest, FindsValuesInOddFiles) {
    const FindCase cases[] = {
        {"[PARAMETERS]\nMAX_STITCH=60\n", true, "60"},
        {"\n\n; comment\n[ parameters ]\r\n  max_stitch  =  60  \r\n", true, "60"},
        {"[OTHER]\nMAX_STITCH=1\n[PARAMETERS]\nMIN_STITCH=2\n", false, ""},
        {"MAX_STITCH=1\n[PARAMETERS]\n", false, ""},
        {"[PARAMETERS]\n;MAX_STITCH=1\n#MAX_STITCH=2\nMAX_STITCH\n", false, ""},
        {"[PARAMETERS]\nMAX_STITCH=a=b", true, "a=b"},
        {"[PARAMETERS]\nMAX_STITCH=1\nMAX_STITCH=2\n", true, "1"},
        {"[PARAMETERS]\nMIN_STITCH=1\n[B]\nMAX_STITCH=2", false, ""},
        {"[PARAMETERS]\nMIN_STITCH=1\n[parameters]\nMAX_STITCH=2\n", false, ""},
        {"[PARAMETERS]\r\nMAX_STITCH=3\r", true, "3"},
        {"", false, ""},
    };
    for (const FindCase& c : cases) {
        std::string value;
        EXPECT_EQ(ProfileFindValue(c.text, "PARAMETERS", "MAX_STITCH", value), c.found) << c.text;
        if (c.found) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST(ProfileTextTest, ParsesTheLeadingInteger) {
    const std::pair<const char*, int> cases[] = {
        {"60", 60},  {"-50", -50}, {"+7", 7},         {"12abc", 12},          {"abc", 0},
        {"", 0},     {"-", 0},     {"4294967297", 1}, {"2147483648", INT_MIN},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(ProfileParseInt(text), value) << text;
}

struct SetCase {
    const char* before;
    const char* after;
};

TEST(ProfileTextTest, SettingAKeyKeepsEveryOtherLine) {
    const SetCase cases[] = {
        {"", "[PARAMETERS]\nMAX_STITCH=9\n"},
        {"[A]\nx=1", "[A]\nx=1\n[PARAMETERS]\nMAX_STITCH=9\n"},
        {"[PARAMETERS]\r\nMIN_STITCH=1\r\n\r\n[B]\r\n",
         "[PARAMETERS]\r\nMIN_STITCH=1\r\nMAX_STITCH=9\r\n\r\n[B]\r\n"},
        {"; top\n[parameters]\n max_stitch = 5 ; old\nMIN_STITCH=1\n",
         "; top\n[parameters]\nMAX_STITCH=9\nMIN_STITCH=1\n"},
    };
    for (const SetCase& c : cases)
        EXPECT_EQ(ProfileSetValue(c.before, "PARAMETERS", "MAX_STITCH", "9"), c.after) << c.before;
}

} // namespace

#endif
