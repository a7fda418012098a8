#include "tools/schiffli/commands/setting_table.h"

#include "schiffli/core/settings_keys.h"

#include <algorithm>
#include <cwchar>

namespace {

constexpr T15Use kWrites{false, true};
constexpr T15Use kReads{true, false};
constexpr T15Use kBoth{true, true};

const char kUnitRecords[] = "records of 4 bytes";
const char kUnitDesign[] = "design units (0.1 mm)";

// The texts of each key, in the order of the settings file.
struct Text {
    bool isSwitch;
    const char* unit;
    const char* meaning;
    int min;
    int max;
    const char* outside;
    T15Use use;
};

const Text kTexts[kSettingCount] = {
    {false, kUnitRecords, "empty records the T15 writer puts after each stop", 0,
     kMostEmptyRecords, "below 0 writes none, as 0 does; above, a T15 save is refused", kWrites},
    {false, kUnitRecords,
     "the T15 lead-in: this value less one empty records after the leader, where readers "
     "look for the first record",
     1, kMostEmptyRecords, "below 1 writes no lead-in, as 1 does; above, a T15 save is refused",
     kWrites},
    {false, kUnitRecords, "empty records at the end of a T15 file, before the end record", 0,
     kMostEmptyRecords, "below 0 writes none, as 0 does; above, a T15 save is refused", kWrites},
    {false, kUnitDesign,
     "x of the borer offset: the T15 writer moves the frame by it after borer on and back "
     "before borer off; the reader takes it out again under AUTO_BORER_OFFSET",
     -32768, 32767, "", kBoth},
    {false, kUnitDesign, "y of the borer offset, as BORER_OFFSET_X", -32768, 32767, "", kBoth},
    {true, "0 (off) or 1 (on)",
     "the T15 reader takes the borer offset out of borer sections, so that they read back at "
     "their design points",
     0, 1, "any value but 0 acts as 1", kReads},
    {false, kUnitDesign,
     "the T15 writer leaves out ordinary stitches this long or shorter (never the first one)", -1,
     32767, "below -1 acts as -1: none left out", kWrites},
    {false, kUnitDesign,
     "the longest step the T15 writer makes on each axis; longer moves are cut into steps", 30, 120,
     "below 30 acts as 30, above 120 as 120", kWrites},
};

} // namespace

const std::vector<SettingInfo>& SettingTable() {
    static const std::vector<SettingInfo> table = [] {
        std::vector<SettingInfo> all;
        for (int i = 0; i < kSettingCount; ++i) {
            const SettingKey& key = kSettingKeys[i];
            const Text& text = kTexts[i];
            all.push_back({key.key, key.fallback, key.is16Bit, text.isSwitch, text.unit,
                           text.meaning, text.min, text.max, key.most, text.outside, text.use});
        }
        return all;
    }();
    return table;
}

const SettingInfo* FindSettingInfo(const wchar_t* key) {
    for (const SettingInfo& info : SettingTable())
        if (key && std::wcscmp(info.key, key) == 0)
            return &info;
    return nullptr;
}

int StoredValue(const SettingInfo& info, int value) {
    return info.is16Bit ? static_cast<short>(static_cast<unsigned>(value) & 0xFFFFu) : value;
}

// A count of empty records above the most a machine tape takes is refused by
// the save, which says why; it does not act as any other value.
int ValueInEffect(const SettingInfo& info, int value) {
    const int stored = StoredValue(info, value);
    if (info.isSwitch)
        return stored != 0;
    if (stored > info.most)
        return stored;
    return std::clamp(stored, info.min, info.max);
}

std::string RangeText(const SettingInfo& info) {
    if (info.isSwitch)
        return "0 or 1";
    return std::to_string(info.min) + " to " + std::to_string(info.max);
}

std::string UseText(const SettingInfo& info) {
    if (info.use.reads && info.use.writes)
        return "reading and writing T15";
    return info.use.reads ? "reading T15" : "writing T15";
}
