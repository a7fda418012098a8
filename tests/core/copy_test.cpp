#include "schiffli/core/saurer_file.h"
#include "tests/support/saurer_file_probe.h"
#include "tests/support/test_files.h"

#include <filesystem>

namespace {

class CopyTest : public TempDirTest {};

TEST_F(CopyTest, CopyAndAssignmentCarryEveryFieldWithoutTheSettingsFile) {
    CSaurerFile original;
    ASSERT_TRUE(original.SetSetting(L"MAX_STITCH", 77));
    ASSERT_TRUE(original.SetSetting(L"NUMBER_OF_EMPTY_STITCHES_AFTER_STOP", 3));
    CSaurerFileProbe::SetState(original, 7);
    // A settings file that would be seen if the copies read it.
    WriteBytes(SettingsFilePath(), FromHex("5B 50 41 52 41 4D 45 54 45 52 53 5D 0A 4D 41 58 5F "
                                           "53 54 49 54 43 48 3D 33 33 0A"));
    CSaurerFile copy(original);
    EXPECT_TRUE(CSaurerFileProbe::SameFields(copy, original));
    CSaurerFile assigned;
    assigned = original;
    EXPECT_TRUE(CSaurerFileProbe::SameFields(assigned, original));
    int v = 0;
    EXPECT_TRUE(assigned.GetSetting(L"MAX_STITCH", v));
    EXPECT_EQ(v, 77);
    CSaurerFile& self = assigned;
    assigned = self;
    EXPECT_TRUE(CSaurerFileProbe::SameFields(assigned, original));
}

TEST_F(CopyTest, SettingAccessorRefusesUnknownKeysAndCutsSixteenBitValues) {
    CSaurerFile f;
    int v = 0;
    EXPECT_FALSE(f.SetSetting(L"MAX_STICH", 1));
    EXPECT_FALSE(f.GetSetting(L"max_stitch", v));
    EXPECT_TRUE(f.SetSetting(L"MIN_STITCH", 70000));
    EXPECT_TRUE(f.GetSetting(L"MIN_STITCH", v));
    EXPECT_EQ(v, 4464);
    EXPECT_TRUE(f.SetSetting(L"NUMBER_OF_EMPTY_TRAILER_STITCHES", 70000));
    EXPECT_TRUE(f.GetSetting(L"NUMBER_OF_EMPTY_TRAILER_STITCHES", v));
    EXPECT_EQ(v, 70000);
    ASSERT_EQ(CSaurerFile::GetSettingCount(), 8);
    EXPECT_EQ(CSaurerFile::GetSettingKey(8), nullptr);
}

} // namespace
