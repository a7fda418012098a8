#include "schiffli/core/saurer_file.h"
#include "schiffli/codec/stitch_type.h"
#include "tests/support/test_files.h"

#include <climits>
#include <cwchar>

namespace {

class T15SettingLimitsTest : public TempDirTest {};

// A stitch, a colour stop, a stitch: every run of empty records is written.
TevXArray<TevStitch> WithAStop() {
    TevXArray<TevStitch> list;
    for (unsigned char type : {kStitchNormal, kStitchStopColor, kStitchNormal}) {
        TevStitch s;
        s.setPoint(TevCoord<short>(short(10 * list.length()), 5));
        s.setFlags(type);
        list.add(s);
    }
    return list;
}

// Counts of empty records beyond what a tape can use are refused at once,
// with the setting named, instead of filling memory with blank tape.
TEST_F(T15SettingLimitsTest, EmptyRecordCountsBeyondATapeAreRefusedBeforeAnythingIsWritten) {
    const wchar_t* const keys[] = {L"NUMBER_OF_EMPTY_STITCHES_AFTER_STOP",
                                   L"NUMBER_OF_EMPTY_HEADER_STITCHES",
                                   L"NUMBER_OF_EMPTY_TRAILER_STITCHES"};
    for (const wchar_t* key : keys) {
        const std::string name(key, key + std::wcslen(key));
        for (const int value : {10000, 10001, 1000000000, INT_MAX}) {
            CSaurerFile f;
            ASSERT_TRUE(f.SetSetting(key, value));
            auto list = WithAStop();
            const bool usable = value <= 10000;
            const std::string file = usable ? "usable.t15" : "refused.t15";
            EXPECT_EQ(f.Save(WPath(file).c_str(), list), usable ? 1 : 0) << name << ' ' << value;
            if (!usable) {
                EXPECT_EQ(f.LastError().code, SaurerFileErrorCode::BadSetting);
                EXPECT_EQ(f.LastError().message,
                          name + " is more than 10000, more empty records in a row than a "
                                 "machine tape can use");
            }
            EXPECT_EQ(f.Save(WPath("a.pat").c_str(), list), 1) << "PAT takes no such setting";
        }
    }
    EXPECT_EQ(Listing(), (std::vector<std::string>{"a.pat", "usable.t15"}));
}

} // namespace
