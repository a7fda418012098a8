#include "schiffli/core/saurer_file.h"

#include "schiffli/core/settings_keys.h"
#include "schiffli/platform/file.h"
#include "schiffli/platform/paths.h"
#include "schiffli/platform/profile.h"

#include <string>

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

} // namespace

void CSaurerFile::GetAppPath(std::wstring& out) {
    out.clear();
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
    out = !path.empty() && path[0] == L'"' ? path.substr(1) : path;
}

int CSaurerFile::FileExists(std::wstring& path) {
    return CFile::GetStatus(path.c_str()) ? 1 : 0;
}

void CSaurerFile::LoadIni() {
    std::wstring dir;
    GetAppPath(dir);
    dir += kPathSeparator;
    dir += kSettingsFolder;
    MakeDirectory(dir.c_str());
    LoadIniFile(dir + kPathSeparator + kSettingsFile, true);
}

void CSaurerFile::LoadIniFile(std::wstring file, bool create) {
    if (!FileExists(file)) {
        if (create) {
            makeFoldersOf(file);
            SetIniValues(file);
        }
        return;
    }
    // One read for all eight: a converter is made for every file a batch
    // or a script converts.
    ProfileInt values[kSettingCount];
    for (int i = 0; i < kSettingCount; ++i)
        values[i] = {kSettingKeys[i].key, kSettingKeys[i].fallback, 0};
    ProfileGetInts(kSettingsSection, values, kSettingCount, file.c_str());
    for (int i = 0; i < kSettingCount; ++i)
        StoreSetting(i, values[i].value);
}

// All eight keys in one file written at once: converters that start together
// and all find no file each write a whole one, and none loses another's keys.
void CSaurerFile::SetIniValues(const std::wstring& file) {
    std::wstring values[kSettingCount];
    ProfileEntry entries[kSettingCount];
    for (int i = 0; i < kSettingCount; ++i) {
        values[i] = std::to_wstring(LoadSetting(i));
        entries[i] = {kSettingKeys[i].key, values[i].c_str()};
    }
    ProfileCreate(kSettingsSection, entries, kSettingCount, file.c_str());
}
