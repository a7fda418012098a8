#include "schiffli/core/converter_settings.h"

namespace {

// The settings in the order of the converter's keys.
void store(T15Settings& settings, int index, int value) {
    const auto low16 = static_cast<short>(value);
    switch (index) {
    case 0: settings.emptyStitchesAfterStop = value; break;
    case 1: settings.emptyHeaderStitches = value; break;
    case 2: settings.emptyTrailerStitches = value; break;
    case 3: settings.borerOffsetX = low16; break;
    case 4: settings.borerOffsetY = low16; break;
    case 5: settings.autoBorerOffset = value; break;
    case 6: settings.minStitch = low16; break;
    default: settings.maxStitch = low16; break;
    }
}

} // namespace

T15Settings T15SettingsOf(const CSaurerFile& converter) {
    T15Settings settings;
    for (int i = 0; i < CSaurerFile::GetSettingCount(); ++i) {
        int value = 0;
        converter.GetSetting(CSaurerFile::GetSettingKey(i), value);
        store(settings, i, value);
    }
    return settings;
}
