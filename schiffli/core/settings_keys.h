#ifndef SCHIFFLI_CORE_SETTINGS_KEYS_H
#define SCHIFFLI_CORE_SETTINGS_KEYS_H

#include <climits>

// Empty records are blank tape. A run of more than this is no tape a machine
// can use, and a T15 save refuses it rather than fill memory with blanks.
constexpr int kMostEmptyRecords = 10000;

// The eight T15 settings in the order in which the settings file holds them.
struct SettingKey {
    const wchar_t* key;
    int fallback;
    bool is16Bit; // the field keeps the low 16 bits
    int most;     // the largest value a T15 save takes
};

constexpr SettingKey kSettingKeys[] = {
    {L"NUMBER_OF_EMPTY_STITCHES_AFTER_STOP", 20, false, kMostEmptyRecords},
    {L"NUMBER_OF_EMPTY_HEADER_STITCHES", 100, false, kMostEmptyRecords},
    {L"NUMBER_OF_EMPTY_TRAILER_STITCHES", 200, false, kMostEmptyRecords},
    {L"BORER_OFFSET_X", 0, true, INT_MAX},
    {L"BORER_OFFSET_Y", 200, true, INT_MAX},
    {L"AUTO_BORER_OFFSET", 1, false, INT_MAX},
    {L"MIN_STITCH", 1, true, INT_MAX},
    {L"MAX_STITCH", 120, true, INT_MAX},
};

constexpr int kSettingCount = sizeof kSettingKeys / sizeof kSettingKeys[0];

constexpr wchar_t kSettingsSection[] = L"PARAMETERS";
constexpr wchar_t kSettingsFolder[] = L"inifiles";
constexpr wchar_t kSettingsFile[] = L"t15.ini";

#endif
