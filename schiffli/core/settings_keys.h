#ifndef SCHIFFLI_CORE_SETTINGS_KEYS_H
#define SCHIFFLI_CORE_SETTINGS_KEYS_H

// The eight T15 settings in the order in which the settings file holds them.
struct SettingKey {
    const wchar_t* key;
    int fallback;
    bool is16Bit; // the field keeps the low 16 bits
};

constexpr SettingKey kSettingKeys[] = {
    {L"NUMBER_OF_EMPTY_STITCHES_AFTER_STOP", 20, false},
    {L"NUMBER_OF_EMPTY_HEADER_STITCHES", 100, false},
    {L"NUMBER_OF_EMPTY_TRAILER_STITCHES", 200, false},
    {L"BORER_OFFSET_X", 0, true},
    {L"BORER_OFFSET_Y", 200, true},
    {L"AUTO_BORER_OFFSET", 1, false},
    {L"MIN_STITCH", 1, true},
    {L"MAX_STITCH", 120, true},
};

constexpr int kSettingCount = sizeof kSettingKeys / sizeof kSettingKeys[0];

constexpr wchar_t kSettingsSection[] = L"PARAMETERS";
constexpr wchar_t kSettingsFolder[] = L"inifiles";
constexpr wchar_t kSettingsFile[] = L"t15.ini";

#endif
