#include "schiffli/core/saurer_file.h"

#include "schiffli/core/saurer_file_with.h"
#include "schiffli/t15/t15_setting_table.h"

CSaurerFile SaurerFileWith(const T15Settings& settings) {
    return CSaurerFile(settings);
}

int CSaurerFile::GetSettingCount() { return kT15SettingCount; }

const wchar_t* CSaurerFile::GetSettingKey(int index) {
    return index >= 0 && index < kT15SettingCount ? kT15SettingRows[index].key : nullptr;
}

bool CSaurerFile::GetSetting(const wchar_t* key, int& value) const {
    const T15SettingRow* row = FindT15Setting(key);
    if (!row)
        return false;
    value = T15SettingOf(m_settings, *row);
    return true;
}

bool CSaurerFile::SetSetting(const wchar_t* key, int value) {
    const T15SettingRow* row = FindT15Setting(key);
    if (!row)
        return false;
    SetT15Setting(m_settings, *row, value);
    return true;
}

// Counts beyond what a tape can use are refused before anything is written.
bool CSaurerFile::CheckT15Settings() {
    const int refused = RefusedT15Setting(m_settings);
    if (refused >= 0)
        m_failure = Failure{SaurerFileErrorCode::BadSetting, nullptr, -1, {}, refused};
    return refused < 0;
}
