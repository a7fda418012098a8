#include "tools/schiffli/formats/settings_location.h"

#include "schiffli/core/settings_file.h"
#include "schiffli/platform/paths.h"

#include <cstdlib>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool isThere(const fs::path& file) {
    std::error_code error;
    return fs::exists(file, error);
}

// An empty value counts as unset.
std::optional<fs::path> fileFromEnvironment(const char* name) {
#if defined(_WIN32)
    const std::wstring wide(name, name + std::char_traits<char>::length(name));
    const wchar_t* value = _wgetenv(wide.c_str());
#else
    const char* value = std::getenv(name);
#endif
    if (!value || !*value)
        return std::nullopt;
    return fs::path(value);
}

// A relative folder is passed over, as the desktop's base-directory rules say.
std::optional<fs::path> folderFromEnvironment(const char* name) {
    std::optional<fs::path> folder = fileFromEnvironment(name);
    return folder && folder->is_absolute() ? folder : std::nullopt;
}

struct UserFolder {
    fs::path folder; // empty when the user has none
    std::string named;
};

UserFolder userFolder(const SettingsPlaces& places) {
#if defined(_WIN32)
    if (places.configHome)
        return {*places.configHome / "schiffli", "%APPDATA%\\schiffli"};
    return {{}, "%APPDATA% is not set"};
#else
    if (places.configHome)
        return {*places.configHome / "schiffli", "$XDG_CONFIG_HOME/schiffli"};
    if (places.home)
        return {*places.home / ".config" / "schiffli",
                "~/.config/schiffli ($XDG_CONFIG_HOME is not set)"};
    return {{}, "neither $XDG_CONFIG_HOME nor $HOME is set"};
#endif
}

} // namespace

SettingsPlaces ProcessSettingsPlaces() {
    SettingsPlaces places;
    places.given = fileFromEnvironment("SCHIFFLI_SETTINGS_FILE");
    const fs::path executable(ExecutablePath());
    places.executableFolder =
        executable.has_parent_path() ? executable.parent_path() : fs::path(CurrentDirectory());
#if defined(_WIN32)
    places.configHome = folderFromEnvironment("APPDATA");
#else
    places.configHome = folderFromEnvironment("XDG_CONFIG_HOME");
    places.home = folderFromEnvironment("HOME");
    places.systemFolder = "/etc";
#endif
    return places;
}

SettingsLocation FindSettingsLocation(const SettingsPlaces& places) {
    if (places.given)
        return {*places.given, "named by SCHIFFLI_SETTINGS_FILE", false, true};
    if (isThere(places.executableFolder / kBuildTreeMarker))
        return {places.executableFolder / kSettingsFolder / kSettingsFile,
                "beside the executable, which runs from its build tree", true, false};
    const UserFolder user = userFolder(places);
    const fs::path userFile = user.folder.empty() ? fs::path() : user.folder / kSettingsFile;
    if (!userFile.empty() && isThere(userFile))
        return {userFile, "the user's settings, in " + user.named, true, false};
    const fs::path systemFile =
        places.systemFolder.empty() ? fs::path() : places.systemFolder / "schiffli" / kSettingsFile;
    if (!systemFile.empty() && isThere(systemFile))
        return {systemFile, "the system's settings: the user has none in " + user.named, false,
                false};
    if (userFile.empty())
        return {{}, "no settings file: " + user.named + "; the built-in defaults", false, false};
    return {userFile, "the user's settings, in " + user.named + ", made with the defaults", true,
            false};
}

const SettingsLocation& ProcessSettingsLocation() {
    static const SettingsLocation location = FindSettingsLocation(ProcessSettingsPlaces());
    return location;
}
