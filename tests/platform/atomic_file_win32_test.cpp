#if defined(_WIN32)

#include "schiffli/platform/atomic_file.h"
#include "tests/support/test_files.h"

#include <windows.h>

namespace {

class AtomicFileWin32Test : public TempDirTest {};

void Replace(const std::wstring& target, const Bytes& content) {
    CAtomicFile f;
    ASSERT_TRUE(f.Open(target.c_str()));
    EXPECT_TRUE(f.Write(content.data(), content.size()));
    EXPECT_TRUE(f.Commit());
}

TEST_F(AtomicFileWin32Test, AReplacedFileKeepsItsAttributes) {
    WriteBytes(Path("a.t15"), FromHex("01"));
    ASSERT_TRUE(::SetFileAttributesW(WPath("a.t15").c_str(), FILE_ATTRIBUTE_HIDDEN));
    Replace(WPath("a.t15"), FromHex("02"));
    Replace(WPath("new.t15"), FromHex("03"));
    EXPECT_EQ(ReadBytes(Path("a.t15")), FromHex("02"));
    EXPECT_TRUE(::GetFileAttributesW(WPath("a.t15").c_str()) & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_FALSE(::GetFileAttributesW(WPath("new.t15").c_str()) & FILE_ATTRIBUTE_HIDDEN);
}

TEST_F(AtomicFileWin32Test, AReadOnlyTargetIsRefusedAndStaysAsItWas) {
    WriteBytes(Path("a.pat"), FromHex("01 02"));
    ASSERT_TRUE(::SetFileAttributesW(WPath("a.pat").c_str(), FILE_ATTRIBUTE_READONLY));
    CAtomicFile f;
    EXPECT_FALSE(f.Open(WPath("a.pat").c_str()));
    EXPECT_EQ(ReadBytes(Path("a.pat")), FromHex("01 02"));
    EXPECT_EQ(Listing(), std::vector<std::string>{"a.pat"});
    ::SetFileAttributesW(WPath("a.pat").c_str(), FILE_ATTRIBUTE_NORMAL);
}

} // namespace

#endif
