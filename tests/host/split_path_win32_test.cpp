#if defined(_WIN32)

#include "schiffli/host/string_utils.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct WinSplitCase {
    const wchar_t* path;
    const wchar_t* drive;
    const wchar_t* dir;
    const wchar_t* name;
    const wchar_t* ext;
};

TEST(SplitPathWin32Test, DriveLettersAndBothSeparators) {
    const WinSplitCase cases[] = {
        {L"C:\\designs\\rose.pat", L"C:", L"\\designs\\", L"rose", L".pat"},
        {L"C:/designs/rose.pat", L"C:", L"/designs/", L"rose", L".pat"},
        {L"d:\\designs/2024\\rose.T15", L"d:", L"\\designs/2024\\", L"rose", L".T15"},
        {L"C:\\my.designs\\rose", L"C:", L"\\my.designs\\", L"rose", L""},
        {L"C:rose.pat", L"C:", L"", L"rose", L".pat"},
        {L"C:\\", L"C:", L"\\", L"", L""},
        {L"\\\\server\\share\\rose.pat", L"", L"\\\\server\\share\\", L"rose", L".pat"},
        {L"\\designs\\rose.pat", L"", L"\\designs\\", L"rose", L".pat"},
        {L"rose", L"", L"", L"rose", L""},
    };
    for (const WinSplitCase& c : cases) {
        wchar_t drive[3], dir[256], name[256], ext[256];
        StringUtils::splitPath(c.path, drive, 3, dir, 256, name, 256, ext, 256);
        EXPECT_EQ(std::wstring(drive), c.drive) << c.path;
        EXPECT_EQ(std::wstring(dir), c.dir) << c.path;
        EXPECT_EQ(std::wstring(name), c.name) << c.path;
        EXPECT_EQ(std::wstring(ext), c.ext) << c.path;
    }
}

} // namespace

#endif
