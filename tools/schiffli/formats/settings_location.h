#ifndef SCHIFFLI_TOOLS_SETTINGS_LOCATION_H
#define SCHIFFLI_TOOLS_SETTINGS_LOCATION_H

#include <filesystem>
#include <optional>
#include <string>

// The file beside a build's executables that tells the command it runs from
// its build tree, where it keeps its settings beside itself.
constexpr char kBuildTreeMarker[] = "schiffli-build-tree";

// Where the command and the Python module take their T15 settings from, and
// why: they are installed into folders shared by every user, so the file is
// the user's own, not one beside the executable as for a host of the library.
struct SettingsLocation {
    std::filesystem::path file; // empty: no file at all, the built-in defaults
    std::string reason;
    bool create = false; // made with the defaults when it is missing
    bool given = false;  // named by SCHIFFLI_SETTINGS_FILE: only read
};

// What the choice goes by, apart from the process so that each can be set.
struct SettingsPlaces {
    std::optional<std::filesystem::path> given;      // SCHIFFLI_SETTINGS_FILE
    std::filesystem::path executableFolder;          // where the running program is
    std::optional<std::filesystem::path> configHome; // XDG_CONFIG_HOME; on Windows APPDATA
    std::optional<std::filesystem::path> home;       // HOME; unused on Windows
    std::filesystem::path systemFolder;              // /etc; empty on Windows
};

// The places of this process: its environment and its executable.
SettingsPlaces ProcessSettingsPlaces();

// In this order: the file SCHIFFLI_SETTINGS_FILE names; inifiles/t15.ini
// beside an executable of a build tree; the user's schiffli/t15.ini when it
// exists; the system's when only that exists; else the user's, to be made.
SettingsLocation FindSettingsLocation(const SettingsPlaces& places);

// The location of this process, found once.
const SettingsLocation& ProcessSettingsLocation();

#endif
