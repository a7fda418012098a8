#include "schiffli/platform/profile.h"
#include "tests/support/test_files.h"

#include <string>

namespace {

class ProfileIntsTest : public TempDirTest {};

// Many keys looked up with one read give what each looked up alone gives:
// present, missing, in another section, and all of them without a file.
TEST_F(ProfileIntsTest, GiveWhatEachKeyAloneGives) {
    const std::string text = "[OTHER]\nMIN_STITCH=9\n[PARAMETERS]\nMAX_STITCH=60\n"
                             "borer_offset_x = -12 \nAUTO_BORER_OFFSET=yes\n";
    WriteBytes(Path("t15.ini"), Bytes(text.begin(), text.end()));
    for (const char* name : {"t15.ini", "none.ini"}) {
        const std::wstring file = WPath(name);
        ProfileInt keys[] = {{L"MAX_STITCH", -1, 0},
                             {L"MIN_STITCH", -2, 0},
                             {L"BORER_OFFSET_X", -3, 0},
                             {L"AUTO_BORER_OFFSET", -4, 0}};
        ProfileGetInts(L"PARAMETERS", keys, 4, file.c_str());
        for (const ProfileInt& key : keys)
            EXPECT_EQ(key.value, ProfileGetInt(L"PARAMETERS", key.key, key.fallback, file.c_str()))
                << name;
        EXPECT_EQ(keys[0].value, std::string(name) == "t15.ini" ? 60 : -1);
    }
}

} // namespace
