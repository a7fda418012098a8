#include "tests/support/test_files.h"
#include "tools/schiffli/formats/settings_location.h"

#include <fstream>

namespace fs = std::filesystem;

namespace {

using SettingsLocationTest = TempDirTest;

void Touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "[PARAMETERS]\n";
}

// Which file each arrangement of places gives, whether it may be made, and
// that the choice never writes anything itself.
TEST_F(SettingsLocationTest, ChoosesTheFileByThePlacesThatHoldOne) {
    const struct {
        const char* name;
        bool given, marker, xdg, home, userFile, systemFile;
        std::string file; // relative to the test's folder; empty: none
        bool create;
        const char* reason; // the start of it
    } cases[] = {
        {"given", true, true, true, true, true, true, "given.ini", false,
         "named by SCHIFFLI_SETTINGS_FILE"},
#if defined(_WIN32) // the user's folder is %APPDATA%, which the test's "xdg" stands for
        {"build tree", false, true, true, true, true, true, "bin/inifiles/t15.ini", true,
         "beside the executable"},
        {"user's", false, false, true, true, true, true, "xdg/schiffli/t15.ini", true,
         "the user's settings, in %APPDATA%\\schiffli"},
        {"none yet", false, false, true, true, false, false, "xdg/schiffli/t15.ini", true,
         "the user's settings, in %APPDATA%\\schiffli, made with the defaults"},
        {"no user folder", false, false, false, true, true, false, "", false,
         "no settings file: %APPDATA% is not set"},
#else
        {"build tree", false, true, true, true, true, true, "bin/inifiles/t15.ini", true,
         "beside the executable"},
        {"user's, XDG", false, false, true, true, true, true, "xdg/schiffli/t15.ini", true,
         "the user's settings, in $XDG_CONFIG_HOME/schiffli"},
        {"user's, home", false, false, false, true, true, true, "home/.config/schiffli/t15.ini",
         true, "the user's settings, in ~/.config/schiffli ($XDG_CONFIG_HOME is not set)"},
        {"system's", false, false, true, true, false, true, "etc/schiffli/t15.ini", false,
         "the system's settings: the user has none in $XDG_CONFIG_HOME/schiffli"},
        {"none yet", false, false, true, true, false, false, "xdg/schiffli/t15.ini", true,
         "the user's settings, in $XDG_CONFIG_HOME/schiffli, made with the defaults"},
        {"no user folder", false, false, false, false, false, false, "", false, "no settings file"},
        {"no user folder, system's", false, false, false, false, false, true,
         "etc/schiffli/t15.ini", false, "the system's settings"},
#endif
    };
    for (const auto& c : cases) {
        fs::remove_all(Dir());
        fs::create_directories(Dir() / "bin");
        if (c.marker)
            Touch(Dir() / "bin" / kBuildTreeMarker);
        const fs::path userFolder = c.xdg ? Dir() / "xdg" : Dir() / "home" / ".config";
        if (c.userFile)
            Touch(userFolder / "schiffli" / "t15.ini");
        if (c.systemFile)
            Touch(Dir() / "etc" / "schiffli" / "t15.ini");
        SettingsPlaces places;
        if (c.given)
            places.given = Dir() / "given.ini";
        places.executableFolder = Dir() / "bin";
        if (c.xdg)
            places.configHome = Dir() / "xdg";
        if (c.home)
            places.home = Dir() / "home";
        places.systemFolder = Dir() / "etc";
        const auto before = fs::recursive_directory_iterator(Dir());
        std::vector<fs::path> listed(fs::begin(before), fs::end(before));

        const SettingsLocation location = FindSettingsLocation(places);
        EXPECT_EQ(location.file, c.file.empty() ? fs::path() : Dir() / c.file) << c.name;
        EXPECT_EQ(location.create, c.create) << c.name;
        EXPECT_EQ(location.given, c.given) << c.name;
        EXPECT_EQ(location.reason.rfind(c.reason, 0), 0u) << c.name << ": " << location.reason;
        const auto after = fs::recursive_directory_iterator(Dir());
        EXPECT_EQ(std::vector<fs::path>(fs::begin(after), fs::end(after)), listed) << c.name;
    }
}

} // namespace
