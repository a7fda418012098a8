#ifndef SCHIFFLI_TOOLS_SETTING_TABLE_H
#define SCHIFFLI_TOOLS_SETTING_TABLE_H

#include <string>
#include <vector>

// Which side of the T15 converter acts on a setting.
struct T15Use {
    bool reads = false;
    bool writes = false;
};

// What one of the eight T15 settings means, for `schiffli settings`, the
// guide and the warnings about values that do not act as given.
struct SettingInfo {
    const wchar_t* key;
    int fallback;  // the built-in default
    bool is16Bit;  // the converter keeps the low 16 bits
    bool isSwitch; // 0 is off, any other value on
    const char* unit;
    const char* meaning;
    int min; // values in [min, max] act as they are
    int max;
    int most;            // a T15 save refuses a larger value
    const char* outside; // what other values do
    T15Use use;
};

// In the order of CSaurerFile::GetSettingKey.
const std::vector<SettingInfo>& SettingTable();
const SettingInfo* FindSettingInfo(const wchar_t* key);

// The value the converter stores for a value given (the low 16 bits of a
// 16-bit setting), and the value it acts on.
int StoredValue(const SettingInfo& info, int value);
int ValueInEffect(const SettingInfo& info, int value);

// "30 to 120", "0 or 1".
std::string RangeText(const SettingInfo& info);
// "writing T15", "reading T15", "reading and writing T15".
std::string UseText(const SettingInfo& info);

#endif
