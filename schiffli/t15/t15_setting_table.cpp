/*
 * Finds, reads and stores T15 settings through the member pointers in the table's rows. Each row
 * sets either the narrow or the wide pointer, and whichever is set picks the branch.
 */
#include "schiffli/t15/t15_setting_table.h"

#include <algorithm>
#include <cwchar>

const T15SettingRow* FindT15Setting(const wchar_t* key) {
    for (const T15SettingRow& row : kT15SettingRows)
        if (key && std::wcscmp(key, row.key) == 0)
            return &row;
    return nullptr;
}

int T15SettingBits(const T15SettingRow& row) {
    return row.member.narrow ? 16 : 32;
}

int T15SettingOf(const T15Settings& settings, const T15SettingRow& row) {
    return row.member.narrow ? settings.*row.member.narrow : settings.*row.member.wide;
}

int T15SettingDefault(const T15SettingRow& row) {
    return T15SettingOf(T15Settings{}, row);
}

int T15StoredValue(const T15SettingRow& row, int value) {
    // Keeps the low 16 bits as a signed number: 40000 becomes -25536, and 65536 becomes 0.
    return row.member.narrow ? static_cast<short>(static_cast<unsigned>(value) & 0xFFFFu) : value;
}

// A value the save refuses does not act as any other value: the save says why.
int T15ValueInEffect(const T15SettingRow& row, int value) {
    const int stored = T15StoredValue(row, value);
    if (row.isSwitch)
        return stored != 0;
    // Only the upper side escapes the clamp: for NUMBER_OF_EMPTY_HEADER_STITCHES, -5 acts as 1 but
    // 10001 stays 10001.
    if (row.refusesMore && stored > row.most)
        return stored;
    return std::clamp(stored, row.least, row.most);
}

void SetT15Setting(T15Settings& settings, const T15SettingRow& row, int value) {
    if (row.member.narrow)
        settings.*row.member.narrow = static_cast<short>(T15StoredValue(row, value));
    else
        settings.*row.member.wide = value;
}

int RefusedT15Setting(const T15Settings& settings) {
    for (int i = 0; i < kT15SettingCount; ++i) {
        const T15SettingRow& row = kT15SettingRows[i];
        // Values below least pass here, since T15ValueInEffect raises them.
        if (row.refusesMore && T15SettingOf(settings, row) > row.most)
            return i;
    }
    return -1;
}
