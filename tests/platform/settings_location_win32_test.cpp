#if defined(_WIN32)

#include "schiffli/core/saurer_file.h"
#include "schiffli/platform/paths.h"
#include "schiffli/platform/profile.h"
#include "tests/support/test_files.h"

#include <process.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

class SettingsLocationWin32Test : public TempDirTest {};

TEST_F(SettingsLocationWin32Test, TheExecutablePathIsAFullWindowsPath) {
    const std::wstring exe = ExecutablePath();
    ASSERT_GE(exe.size(), 3u);
    EXPECT_EQ(exe.substr(1, 2), L":\\");
    EXPECT_TRUE(fs::is_regular_file(exe));
    EXPECT_EQ(fs::path(exe).filename().extension(), L".exe");
}

// Run alone in a copy of this program (below), it checks the copy's folder.
TEST_F(SettingsLocationWin32Test, AConverterCreatesTheFileBesideTheExecutable) {
    const fs::path folder = fs::path(ExecutablePath()).parent_path() / L"inifiles";
    fs::remove_all(folder);
    CSaurerFile converter;
    const fs::path ini = folder / L"t15.ini";
    ASSERT_TRUE(fs::is_regular_file(ini));
    EXPECT_EQ(ProfileGetInt(L"PARAMETERS", L"MAX_STITCH", -1, ini.c_str()), 120);
}

TEST_F(SettingsLocationWin32Test, AHostInAFolderWithAWideNameFindsItsSettings) {
    const fs::path home = Dir() / L"Programme \u00c4rmel \u523a\u7e4d";
    fs::create_directory(home);
    const fs::path copy = home / fs::path(ExecutablePath()).filename();
    fs::copy_file(ExecutablePath(), copy);
    // The C runtime joins the arguments unquoted; the path holds blanks.
    const std::wstring quoted = L"\"" + copy.wstring() + L"\"";
    const intptr_t rc = ::_wspawnl(_P_WAIT, copy.c_str(), quoted.c_str(),
                                   L"--gtest_filter=SettingsLocationWin32Test."
                                   L"AConverterCreatesTheFileBesideTheExecutable",
                                   nullptr);
    EXPECT_EQ(rc, 0);
    const fs::path ini = home / L"inifiles" / L"t15.ini";
    ASSERT_TRUE(fs::is_regular_file(ini));
    EXPECT_EQ(ProfileGetInt(L"PARAMETERS", L"MIN_STITCH", -1, ini.c_str()), 1);
}

} // namespace

#endif
