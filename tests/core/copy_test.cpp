#include "schiffli/core/saurer_file.h"
#include "tests/support/test_files.h"

#include <filesystem>
#include <sstream>

namespace {

class CopyTest : public TempDirTest {
protected:
    // All a converter holds, as its calls show it: the settings, the last
    // failure, and the borer parameter its PAT reads hand on, which the
    // borer marker of a file that sets none carries. The last one reads.
    std::string Held(CSaurerFile& f) {
        std::ostringstream out;
        for (int i = 0; i < CSaurerFile::GetSettingCount(); ++i) {
            int value = 0;
            f.GetSetting(CSaurerFile::GetSettingKey(i), value);
            out << value << ' ';
        }
        const SaurerFileError error = f.LastError();
        out << int(error.code) << ' ' << error.message << ' ' << error.offset << ' ';
        TevXArray<TevStitch> list;
        EXPECT_EQ(f.Read(WPath("borer.pat").c_str(), list), 1);
        out << (list.length() ? list[0].getSaurer().arg1 : -1);
        return out.str();
    }
};

TEST_F(CopyTest, CopyAndAssignmentCarryEveryFieldWithoutTheSettingsFile) {
    CSaurerFile original;
    ASSERT_TRUE(original.SetSetting(L"MAX_STITCH", 77));
    ASSERT_TRUE(original.SetSetting(L"NUMBER_OF_EMPTY_STITCHES_AFTER_STOP", 3));
    // A borer parameter of 7 from one file, then a damaged one.
    WriteBytes(Path("sets.pat"), FromHex("F9 0007 0000  02 0001 0000"));
    WriteBytes(Path("borer.pat"), FromHex("02 0000 0000  02 0001 0000"));
    WriteBytes(Path("short.pat"), FromHex("02 00 00"));
    TevXArray<TevStitch> list;
    ASSERT_EQ(original.Read(WPath("sets.pat").c_str(), list), 1);
    ASSERT_EQ(original.Read(WPath("short.pat").c_str(), list), 0);
    // A settings file that would be seen if the copies read it.
    WriteBytes(SettingsFilePath(), FromHex("5B 50 41 52 41 4D 45 54 45 52 53 5D 0A 4D 41 58 5F "
                                           "53 54 49 54 43 48 3D 33 33 0A"));
    CSaurerFile copy(original);
    CSaurerFile assigned;
    assigned = original;
    CSaurerFile selfAssigned(original);
    CSaurerFile& self = selfAssigned;
    selfAssigned = self;
    int v = 0;
    EXPECT_TRUE(assigned.GetSetting(L"MAX_STITCH", v));
    EXPECT_EQ(v, 77);
    const std::string held = Held(original);
    EXPECT_NE(held.find(" 7"), std::string::npos) << held;
    EXPECT_EQ(Held(copy), held);
    EXPECT_EQ(Held(assigned), held);
    EXPECT_EQ(Held(selfAssigned), held);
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
