#include "schiffli/platform/atomic_file.h"
#include "schiffli/platform/file_error.h"
#include "schiffli/platform/file_exception.h"
#include "tests/support/test_files.h"

#include <filesystem>

#if !defined(_WIN32)
#include "tests/support/file_size_limit.h"

#include <sys/stat.h>
#endif

namespace fs = std::filesystem;

namespace {

class AtomicFileTest : public TempDirTest {};

TEST_F(AtomicFileTest, CommitReplacesTheTargetAndLeavesNothingElse) {
    WriteBytes(Path("a.t15"), FromHex("01 02 03"));
    {
        CAtomicFile f;
        ASSERT_TRUE(f.Open(WPath("a.t15").c_str()));
        f.Write("\x0A\x0B", 2);
        EXPECT_EQ(ReadBytes(Path("a.t15")), FromHex("01 02 03")); // untouched until commit
        f.Commit();
    }
    EXPECT_EQ(ReadBytes(Path("a.t15")), FromHex("0A 0B"));
    EXPECT_EQ(Listing(), std::vector<std::string>{"a.t15"});
}

TEST_F(AtomicFileTest, AnAbandonedFileLeavesTheTargetAsItWas) {
    WriteBytes(Path("a.pat"), FromHex("01 02 03"));
    {
        CAtomicFile f;
        ASSERT_TRUE(f.Open(WPath("a.pat").c_str()));
        f.Write("xyz", 3);
    }
    EXPECT_EQ(ReadBytes(Path("a.pat")), FromHex("01 02 03"));
    EXPECT_EQ(Listing(), std::vector<std::string>{"a.pat"});
}

TEST_F(AtomicFileTest, ATargetThatCannotBeWrittenIsRefusedWithItsCause) {
    CAtomicFile f;
    EXPECT_FALSE(f.Open(WPath("missing/a.pat").c_str()));
    EXPECT_EQ(f.Error(), std::errc::no_such_file_or_directory);
    fs::create_directory(Path("dir.pat"));
    EXPECT_FALSE(f.Open(WPath("dir.pat").c_str()));
    EXPECT_EQ(f.Error(), FileError::IsFolder);
    EXPECT_EQ(DescribeCause(f.Error()), "is a folder, not a file");
    EXPECT_EQ(Listing(), std::vector<std::string>{"dir.pat"});
}

#if !defined(_WIN32)

TEST_F(AtomicFileTest, AReplacedFileKeepsItsPermissionsANewOneGetsThoseOfACreate) {
    WriteBytes(Path("old.pat"), FromHex("00"));
    fs::permissions(Path("old.pat"), fs::perms(0640));
    const mode_t mask = ::umask(022);
    for (const char* name : {"old.pat", "new.pat"}) {
        CAtomicFile f;
        ASSERT_TRUE(f.Open(WPath(name).c_str()));
        f.Write("x", 1);
        f.Commit();
    }
    ::umask(mask);
    EXPECT_EQ(int(fs::status(Path("old.pat")).permissions()), 0640);
    EXPECT_EQ(int(fs::status(Path("new.pat")).permissions()), 0644);
}

TEST_F(AtomicFileTest, AFailedWriteLeavesTheOldFileAndNoTemporaryFile) {
    const Bytes old = FromHex("C0 00 00 00 D0 00 00 00");
    WriteBytes(Path("a.t15"), old);
    {
        CAtomicFile f;
        ASSERT_TRUE(f.Open(WPath("a.t15").c_str()));
        const Bytes big(4096, 0xC0);
        FileSizeLimit limit(1000);
        try {
            f.Write(big.data(), big.size());
            ADD_FAILURE() << "a write past the limit went through";
        } catch (const CFileException& e) {
            EXPECT_EQ(e.Cause(), std::errc::file_too_large);
        }
    }
    EXPECT_EQ(ReadBytes(Path("a.t15")), old);
    EXPECT_EQ(Listing(), std::vector<std::string>{"a.t15"});
}

#endif

} // namespace
