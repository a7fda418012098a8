// How wide paths meet the bytes of POSIX file names.
#if !defined(_WIN32)

#include "schiffli/platform/atomic_file.h"
#include "schiffli/platform/file.h"
#include "schiffli/platform/posix/native_path.h"
#include "tests/support/test_files.h"

namespace {

class NativePathTest : public TempDirTest {};

// UTF-8 names are their text; any other byte travels on its own and comes
// back as it was, so that no name the file system holds is out of reach.
TEST_F(NativePathTest, EveryNameTravelsToWideAndBackUnchanged) {
    struct Case {
        const char* name;
        std::string bytes;
        std::wstring wide;
    };
    const Case cases[] = {
        {"ascii", "rose.t15", L"rose.t15"},
        {"utf-8", "R\xC3\xB6schen \xE5\x88\xBA.pat", L"R\u00F6schen \u523A.pat"},
        {"latin-1", "R\xF6schen.pat", L"R\xDCF6schen.pat"},
        {"cut sequence", "a\xE5\x88.t15", L"a\xDCE5\xDC88.t15"},
        {"overlong", "\xC0\xAF", L"\xDCC0\xDCAF"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FromNativePath(c.bytes), c.wide) << c.name;
        EXPECT_EQ(ToNativePath(c.wide.c_str()), c.bytes) << c.name;
    }
}

TEST_F(NativePathTest, AFileWhoseNameIsNotUtf8IsWrittenAndReadUnderItsOwnName) {
    const std::string name = "R\xF6schen.pat";
    const std::wstring wide = Wide(Dir()) + L"/" + FromNativePath(name);
    CAtomicFile out;
    ASSERT_TRUE(out.Open(wide.c_str())) << out.Error().message();
    out.Write("\x01\x02", 2);
    out.Commit();
    EXPECT_EQ(Listing(), std::vector<std::string>{name});
    CFile in;
    ASSERT_TRUE(in.Open(wide.c_str(), CFile::modeRead));
    EXPECT_EQ(in.GetLength(), 2u);
}

} // namespace

#endif
