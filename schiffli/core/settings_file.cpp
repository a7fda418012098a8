#include "schiffli/core/settings_file.h"

#include "schiffli/platform/file.h"
#include "schiffli/platform/paths.h"
#include "schiffli/platform/profile.h"
#include "schiffli/t15/t15_setting_table.h"

namespace {

bool isSeparator(wchar_t c) {
    return c == kPathSeparator || c == L'/';
}

// Each folder on the way to the file, from the outermost; those that exist
// already are passed over.
void makeFoldersOf(const std::wstring& file) {
    for (std::size_t i = 1; i < file.size(); ++i)
        if (isSeparator(file[i]) && !isSeparator(file[i - 1]))
            MakeDirectory(file.substr(0, i).c_str());
}

std::wstring appFolder() {
    std::wstring path = ExecutablePath();
    bool found = false;
    for (std::size_t i = path.size(); i >= 1; --i) {
        if (i < path.size() && path[i] == kPathSeparator) {
            path.resize(i);
            found = true;
            break;
        }
    }
    if (!found)
        path = CurrentDirectory();
    return !path.empty() && path[0] == L'"' ? path.substr(1) : path;
}

// All keys in one file written at once: converters that start together and
// all find no file each write a whole one, and none loses another's keys.
void writeSettings(const std::wstring& file, const T15Settings& settings) {
    std::wstring values[kT15SettingCount];
    ProfileEntry entries[kT15SettingCount];
    for (int i = 0; i < kT15SettingCount; ++i) {
        values[i] = std::to_wstring(T15SettingOf(settings, kT15SettingRows[i]));
        entries[i] = {kT15SettingRows[i].key, values[i].c_str()};
    }
    ProfileCreate(kSettingsSection, entries, kT15SettingCount, file.c_str());
}

} // namespace

T15Settings LoadT15Settings(const std::wstring& file, bool create) {
    T15Settings settings;
    if (!CFile::GetStatus(file.c_str())) {
        if (create) {
            makeFoldersOf(file);
            writeSettings(file, settings);
        }
        return settings;
    }
    // One read for all keys: a host may make a converter for every file.
    ProfileInt values[kT15SettingCount];
    for (int i = 0; i < kT15SettingCount; ++i)
        values[i] = {kT15SettingRows[i].key, T15SettingDefault(kT15SettingRows[i]), 0};
    ProfileGetInts(kSettingsSection, values, kT15SettingCount, file.c_str());
    for (int i = 0; i < kT15SettingCount; ++i)
        SetT15Setting(settings, kT15SettingRows[i], values[i].value);
    return settings;
}

T15Settings LoadAppT15Settings() {
    const std::wstring dir = appFolder() + kPathSeparator + kSettingsFolder;
    MakeDirectory(dir.c_str());
    return LoadT15Settings(dir + kPathSeparator + kSettingsFile, true);
}
