#include "tools/schiffli/commands/settings_file.h"

#include "schiffli/core/settings_file.h"
#include "schiffli/platform/profile.h"
#include "schiffli/t15/t15_setting_table.h"
#include "tools/schiffli/platform_files.h"

#include <climits>

namespace fs = std::filesystem;

// The profile reader gives the fallback for a missing key: a key is present
// when two different fallbacks do not both come back. Each key is asked for
// with both in one read of the file.
bool ReadSettingsFile(const fs::path& file, std::vector<std::optional<int>>& values,
                      std::string& error) {
    if (!CheckReadable(file, error))
        return false;
    const std::wstring wide = LibraryPath(file);
    std::vector<ProfileInt> keys;
    for (const T15SettingRow& row : kT15SettingRows) {
        keys.push_back({row.key, INT_MIN, 0});
        keys.push_back({row.key, INT_MAX, 0});
    }
    ProfileGetInts(kSettingsSection, keys.data(), keys.size(), wide.c_str());
    values.clear();
    for (std::size_t i = 0; i < keys.size(); i += 2) {
        const int low = keys[i].value;
        const int high = keys[i + 1].value;
        values.push_back(low == INT_MIN && high == INT_MAX ? std::nullopt
                                                           : std::optional<int>(low));
    }
    return true;
}
