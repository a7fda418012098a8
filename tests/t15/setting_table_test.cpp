#include "schiffli/core/saurer_file_with.h"
#include "schiffli/t15/t15_setting_table.h"
#include "tests/t15/t15_fixtures.h"

#include <algorithm>
#include <climits>
#include <cwchar>
#include <string>

namespace {

// Every setting shows in it: a stitch of no length, moves one unit longer
// than the shortest step limit and as long as the longest, a stop, a borer
// section, and, from where a jump lands, a stitch as long as a 16-bit
// setting can be.
const Design kEverySetting = {{0, 0, 0},    {0, 0, 0},   {0, 31, 0},     {0, 151, 0},
                              {2, 151, 0},  {0, 161, 0}, {8, 161, 0},    {0, 171, 5},
                              {0, 181, 5},  {9, 181, 5}, {1, -16000, 5}, {0, -16000, 5},
                              {0, 16767, 5}};

// What the T15 codec does with one setting at a value: the file it writes
// (empty when the save refuses it) and what it reads from a file written
// with the defaults.
struct Outcome {
    Bytes written;
    Design read;

    bool operator==(const Outcome& o) const { return written == o.written && read == o.read; }
    bool operator!=(const Outcome& o) const { return !(*this == o); }
};

class T15SettingTableTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        auto list = ToList(kEverySetting);
        CSaurerFile f = SaurerFileWith(T15Settings{});
        ASSERT_EQ(f.Save(WPath("defaults.t15").c_str(), list), 1);
    }

    Outcome With(const T15SettingRow& row, int value) {
        CSaurerFile f = SaurerFileWith(T15Settings{});
        EXPECT_TRUE(f.SetSetting(row.key, value));
        Outcome outcome;
        auto list = ToList(kEverySetting);
        if (f.Save(WPath("t.t15").c_str(), list))
            outcome.written = ReadBytes(Path("t.t15"));
        else
            EXPECT_EQ(f.LastError().code, SaurerFileErrorCode::BadSetting);
        TevXArray<TevStitch> read;
        EXPECT_EQ(f.Read(WPath("defaults.t15").c_str(), read), 1);
        outcome.read = FromList(read);
        return outcome;
    }
};

std::string Name(const T15SettingRow& row, int value) {
    return std::string(row.key, row.key + std::wcslen(row.key)) + "=" + std::to_string(value);
}

// A value outside the range acts as the value the table says it acts as,
// or is refused by the save where the table says so.
TEST_F(T15SettingTableTest, ValuesOutsideTheRangeActAsTheTableSays) {
    for (const T15SettingRow& row : kT15SettingRows) {
        for (const long long wide :
             {(long long)row.least - 1, (long long)row.most + 1, (long long)row.least - 70000,
              (long long)row.most + 70000, (long long)INT_MIN, (long long)INT_MAX}) {
            const int value = static_cast<int>(std::clamp<long long>(wide, INT_MIN, INT_MAX));
            const int effect = T15ValueInEffect(row, value);
            const Outcome outcome = With(row, value);
            if (row.refusesMore && T15StoredValue(row, value) > row.most) {
                EXPECT_EQ(effect, T15StoredValue(row, value)) << Name(row, value);
                EXPECT_TRUE(outcome.written.empty()) << Name(row, value);
                continue;
            }
            EXPECT_GE(effect, row.least) << Name(row, value);
            EXPECT_LE(effect, row.most) << Name(row, value);
            EXPECT_EQ(outcome, With(row, effect)) << Name(row, value) << " acts as " << effect;
        }
    }
}

// The ends of the range are where the codec stops acting otherwise: each
// does something that the value one step inside does not.
TEST_F(T15SettingTableTest, EachEndOfTheRangeActsAsItself) {
    for (const T15SettingRow& row : kT15SettingRows) {
        EXPECT_NE(With(row, row.least), With(row, row.least + 1)) << Name(row, row.least);
        EXPECT_NE(With(row, row.most), With(row, row.most - 1)) << Name(row, row.most);
        EXPECT_FALSE(With(row, row.most).written.empty()) << Name(row, row.most);
    }
}

} // namespace
