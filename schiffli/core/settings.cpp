#include "schiffli/core/saurer_file.h"

#include "schiffli/core/settings_keys.h"

#include <cwchar>

namespace {

int indexOf(const wchar_t* key) {
    for (int i = 0; i < kSettingCount; ++i)
        if (key && std::wcscmp(key, kSettingKeys[i].key) == 0)
            return i;
    return -1;
}

} // namespace

int CSaurerFile::GetSettingCount() { return kSettingCount; }

const wchar_t* CSaurerFile::GetSettingKey(int index) {
    return index >= 0 && index < kSettingCount ? kSettingKeys[index].key : nullptr;
}

bool CSaurerFile::GetSetting(const wchar_t* key, int& value) const {
    const int i = indexOf(key);
    if (i < 0)
        return false;
    value = LoadSetting(i);
    return true;
}

bool CSaurerFile::SetSetting(const wchar_t* key, int value) {
    const int i = indexOf(key);
    if (i < 0)
        return false;
    StoreSetting(i, value);
    return true;
}

int CSaurerFile::LoadSetting(int index) const {
    switch (index) {
    case 0: return m_settings.emptyStitchesAfterStop;
    case 1: return m_settings.emptyHeaderStitches;
    case 2: return m_settings.emptyTrailerStitches;
    case 3: return m_settings.borerOffsetX;
    case 4: return m_settings.borerOffsetY;
    case 5: return m_settings.autoBorerOffset;
    case 6: return m_settings.minStitch;
    default: return m_settings.maxStitch;
    }
}

// A 16-bit setting keeps the low 16 bits of the value.
void CSaurerFile::StoreSetting(int index, int value) {
    const auto low16 = static_cast<short>(static_cast<unsigned>(value) & 0xFFFFu);
    switch (index) {
    case 0: m_settings.emptyStitchesAfterStop = value; break;
    case 1: m_settings.emptyHeaderStitches = value; break;
    case 2: m_settings.emptyTrailerStitches = value; break;
    case 3: m_settings.borerOffsetX = low16; break;
    case 4: m_settings.borerOffsetY = low16; break;
    case 5: m_settings.autoBorerOffset = value; break;
    case 6: m_settings.minStitch = low16; break;
    default: m_settings.maxStitch = low16; break;
    }
}

// Counts beyond what a tape can use are refused before anything is written.
bool CSaurerFile::CheckT15Settings() {
    for (int i = 0; i < kSettingCount; ++i)
        if (LoadSetting(i) > kSettingKeys[i].most) {
            m_failure = Failure{SaurerFileErrorCode::BadSetting, nullptr, -1, {}, i};
            return false;
        }
    return true;
}
