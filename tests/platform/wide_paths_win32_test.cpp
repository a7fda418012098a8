#if defined(_WIN32)

#include "schiffli/platform/atomic_file.h"
#include "schiffli/platform/file.h"
#include "schiffli/platform/paths.h"
#include "schiffli/platform/profile.h"
#include "tests/support/test_files.h"

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// Accented Latin and CJK, with a blank: none of it survives a narrow code page.
const wchar_t kWideFolder[] = L"Stickerei \u00c4rmel \u00e9t\u00e9 \u523a\u7e4d";

class WidePathsWin32Test : public TempDirTest {};

TEST_F(WidePathsWin32Test, FilesAreWrittenReadAndReplacedUnderTheirWideNames) {
    const fs::path folder = Dir() / kWideFolder;
    EXPECT_TRUE(MakeDirectory(folder.c_str()));
    EXPECT_FALSE(MakeDirectory(folder.c_str()));
    const fs::path file = folder / L"Rose \u00fc\u8a2d\u8a08.pat";
    for (const Bytes& content : {FromHex("01 02 03"), FromHex("0A 0B")}) {
        CAtomicFile out;
        ASSERT_TRUE(out.Open(file.c_str()));
        out.Write(content.data(), content.size());
        out.Commit();
        EXPECT_TRUE(CFile::GetStatus(file.c_str()));
        CFile in;
        ASSERT_TRUE(in.Open(file.c_str(), CFile::modeRead));
        Bytes back(8);
        back.resize(in.Read(back.data(), back.size()));
        EXPECT_EQ(back, content);
        EXPECT_EQ(in.GetLength(), content.size());
    }
    std::vector<fs::path> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename());
    EXPECT_EQ(names, std::vector<fs::path>{file.filename()});
}

TEST_F(WidePathsWin32Test, ProfilesLiveInWideFolders) {
    const fs::path ini = Dir() / kWideFolder / L"t15.ini";
    fs::create_directory(ini.parent_path());
    const ProfileEntry entry{L"MAX_STITCH", L"77"};
    EXPECT_TRUE(ProfileCreate(L"PARAMETERS", &entry, 1, ini.c_str()));
    EXPECT_EQ(ProfileGetInt(L"PARAMETERS", L"MAX_STITCH", -1, ini.c_str()), 77);
}

} // namespace

#endif
