#ifndef SCHIFFLI_T15_T15_SETTING_TABLE_H
#define SCHIFFLI_T15_T15_SETTING_TABLE_H

#include "schiffli/t15/t15_settings.h"
#include "schiffli/t15/t15_step_limit.h"

#include <climits>

// Empty records are blank tape. A run of more than this is no tape a machine
// can use, and a T15 save refuses it rather than fill memory with blanks.
constexpr int kMostEmptyRecords = 10000;

// Which side of the T15 codec acts on a setting.
struct T15Use {
    bool reads = false;
    bool writes = false;
};

// The member of T15Settings a setting is held in; a short one keeps the low
// 16 bits of a value.
struct T15Member {
    constexpr T15Member(int T15Settings::*member) : wide(member) {}
    constexpr T15Member(short T15Settings::*member) : narrow(member) {}
    int T15Settings::*wide = nullptr;
    short T15Settings::*narrow = nullptr;
};

// One T15 setting: how the settings file names it, where it is held, what
// the codec does with it. Its default is that of T15Settings.
struct T15SettingRow {
    const wchar_t* key;
    T15Member member;
    bool isSwitch; // 0 is off, any other value on
    int least;     // values in [least, most] act as they are
    int most;
    bool refusesMore; // a T15 save refuses a value above most
    const char* unit;
    const char* meaning;
    const char* outside; // what other values do
    T15Use use;
};

namespace t15_setting_text {
inline constexpr char kRecords[] = "records of 4 bytes";
inline constexpr char kDesignUnits[] = "design units (0.1 mm)";
inline constexpr T15Use kWrites{false, true};
inline constexpr T15Use kReads{true, false};
inline constexpr T15Use kBoth{true, true};
} // namespace t15_setting_text

// In the order in which the settings file holds them.
inline constexpr T15SettingRow kT15SettingRows[] = {
    {L"NUMBER_OF_EMPTY_STITCHES_AFTER_STOP", &T15Settings::emptyStitchesAfterStop, false, 0,
     kMostEmptyRecords, true, t15_setting_text::kRecords,
     "empty records the T15 writer puts after each stop",
     "below 0 writes none, as 0 does; above, a T15 save is refused", t15_setting_text::kWrites},
    {L"NUMBER_OF_EMPTY_HEADER_STITCHES", &T15Settings::emptyHeaderStitches, false, 1,
     kMostEmptyRecords, true, t15_setting_text::kRecords,
     "the T15 lead-in: this value less one empty records after the leader, where readers "
     "look for the first record",
     "below 1 writes no lead-in, as 1 does; above, a T15 save is refused",
     t15_setting_text::kWrites},
    {L"NUMBER_OF_EMPTY_TRAILER_STITCHES", &T15Settings::emptyTrailerStitches, false, 0,
     kMostEmptyRecords, true, t15_setting_text::kRecords,
     "empty records at the end of a T15 file, before the end record",
     "below 0 writes none, as 0 does; above, a T15 save is refused", t15_setting_text::kWrites},
    {L"BORER_OFFSET_X", &T15Settings::borerOffsetX, false, SHRT_MIN, SHRT_MAX, false,
     t15_setting_text::kDesignUnits,
     "x of the borer offset: the T15 writer moves the frame by it after borer on and back "
     "before borer off; the reader takes it out again under AUTO_BORER_OFFSET",
     "", t15_setting_text::kBoth},
    {L"BORER_OFFSET_Y", &T15Settings::borerOffsetY, false, SHRT_MIN, SHRT_MAX, false,
     t15_setting_text::kDesignUnits, "y of the borer offset, as BORER_OFFSET_X", "",
     t15_setting_text::kBoth},
    {L"AUTO_BORER_OFFSET", &T15Settings::autoBorerOffset, true, 0, 1, false, "0 (off) or 1 (on)",
     "the T15 reader takes the borer offset out of borer sections, so that they read back at "
     "their design points",
     "any value but 0 acts as 1", t15_setting_text::kReads},
    {L"MIN_STITCH", &T15Settings::minStitch, false, -1, SHRT_MAX, false,
     t15_setting_text::kDesignUnits,
     "the T15 writer leaves out ordinary stitches this long or shorter (never the first one)",
     "below -1 acts as -1: none left out", t15_setting_text::kWrites},
    {L"MAX_STITCH", &T15Settings::maxStitch, false, kT15ShortestLimit, kT15LongestStep, false,
     t15_setting_text::kDesignUnits,
     "the longest step the T15 writer makes on each axis; longer moves are cut into steps",
     "below 30 acts as 30, above 120 as 120", t15_setting_text::kWrites},
};

constexpr int kT15SettingCount = sizeof kT15SettingRows / sizeof kT15SettingRows[0];

// The row of a key, exactly as the settings file spells it; nullptr for none.
const T15SettingRow* FindT15Setting(const wchar_t* key);

// 16 or 32.
int T15SettingBits(const T15SettingRow& row);
int T15SettingOf(const T15Settings& settings, const T15SettingRow& row);
int T15SettingDefault(const T15SettingRow& row);
// What the member holds of value, and the value the codec acts on then.
int T15StoredValue(const T15SettingRow& row, int value);
int T15ValueInEffect(const T15SettingRow& row, int value);
void SetT15Setting(T15Settings& settings, const T15SettingRow& row, int value);

// The index of the first setting a T15 save refuses; -1 when it takes all.
int RefusedT15Setting(const T15Settings& settings);

#endif
