#include "tools/schiffli/commands/settings_file.h"

#include "schiffli/core/settings_keys.h"
#include "schiffli/platform/paths.h"
#include "schiffli/platform/profile.h"
#include "tools/schiffli/commands/setting_table.h"
#include "tools/schiffli/platform_files.h"

#include <climits>

namespace fs = std::filesystem;

fs::path DefaultSettingsFile() {
    const fs::path exe(ExecutablePath());
    const fs::path dir = exe.has_parent_path() ? exe.parent_path() : fs::path(CurrentDirectory());
    return dir / kSettingsFolder / kSettingsFile;
}

// The profile reader gives the fallback for a missing key: a key is present
// when two different fallbacks do not both come back.
bool ReadSettingsFile(const fs::path& file, std::vector<std::optional<int>>& values,
                      std::string& error) {
    if (!CheckReadable(file, error))
        return false;
    const std::wstring wide = LibraryPath(file);
    values.clear();
    for (const SettingInfo& info : SettingTable()) {
        const int low = ProfileGetInt(kSettingsSection, info.key, INT_MIN, wide.c_str());
        const int high = ProfileGetInt(kSettingsSection, info.key, INT_MAX, wide.c_str());
        values.push_back(low == INT_MIN && high == INT_MAX ? std::nullopt
                                                           : std::optional<int>(low));
    }
    return true;
}
