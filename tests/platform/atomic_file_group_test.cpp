#include "schiffli/platform/atomic_file.h"
#include "schiffli/platform/file_error.h"
#include "tests/support/test_files.h"

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class AtomicFileGroupTest : public TempDirTest {
protected:
    // Opens and writes the file and commits it, as a save does.
    void Save(const std::string& name, const std::string& content) {
        CAtomicFile f;
        ASSERT_TRUE(f.Open(WPath(name).c_str()));
        EXPECT_TRUE(f.Write(content.data(), content.size()));
        EXPECT_TRUE(f.Commit());
    }

    std::string Content(const std::string& name) {
        const Bytes b = ReadBytes(Path(name));
        return std::string(b.begin(), b.end());
    }
};

// Saves made while a group collects leave their targets alone until the
// group commits them all; saves outside it commit at once.
TEST_F(AtomicFileGroupTest, TargetsChangeOnlyWhenTheGroupCommits) {
    WriteBytes(Path("a.t15"), Bytes{'o', 'l', 'd'});
    CAtomicFileGroup group;
    {
        CAtomicFileGroup::Collecting collecting(group);
        Save("a.t15", "new a");
        Save("b.t15", "new b");
    }
    Save("c.t15", "now");
    EXPECT_EQ(group.Size(), 2u);
    EXPECT_EQ(Content("a.t15"), "old");
    EXPECT_FALSE(fs::exists(Path("b.t15")));
    EXPECT_EQ(Content("c.t15"), "now");
    EXPECT_EQ(group.Commit(), std::vector<std::error_code>(2));
    EXPECT_EQ(group.Size(), 0u);
    EXPECT_EQ(Content("a.t15"), "new a");
    EXPECT_EQ(Content("b.t15"), "new b");
    EXPECT_EQ(Listing(), (std::vector<std::string>{"a.t15", "b.t15", "c.t15"}));
}

TEST_F(AtomicFileGroupTest, AGroupNeverCommittedLeavesEveryTargetAsItWas) {
    WriteBytes(Path("a.pat"), Bytes{'o', 'l', 'd'});
    {
        CAtomicFileGroup group;
        CAtomicFileGroup::Collecting collecting(group);
        Save("a.pat", "new a");
        Save("b.pat", "new b");
    }
    EXPECT_EQ(Content("a.pat"), "old");
    EXPECT_EQ(Listing(), std::vector<std::string>{"a.pat"});
}

// A target that became a folder after its save cannot be replaced: that
// file fails with its cause and is removed, the others are committed.
TEST_F(AtomicFileGroupTest, AFileThatCannotReplaceItsTargetFailsAlone) {
    CAtomicFileGroup group;
    {
        CAtomicFileGroup::Collecting collecting(group);
        Save("a.t15", "a");
        Save("b.t15", "b");
        Save("c.t15", "c");
    }
    fs::create_directory(Path("b.t15"));
    WriteBytes(Path("b.t15") / "inside", Bytes{'x'});
    const std::vector<std::error_code> causes = group.Commit();
    ASSERT_EQ(causes.size(), 3u);
    EXPECT_FALSE(causes[0]);
    EXPECT_TRUE(causes[1]);
    EXPECT_FALSE(causes[2]);
    EXPECT_EQ(Content("a.t15"), "a");
    EXPECT_TRUE(fs::is_directory(Path("b.t15")));
    EXPECT_EQ(Content("c.t15"), "c");
    EXPECT_EQ(Listing(), (std::vector<std::string>{"a.t15", "b.t15", "c.t15"}));
}

} // namespace

namespace {

#if !defined(_WIN32)
// A file committed by the group gets the replaced file's mode as one
// committed alone does.
TEST_F(AtomicFileGroupTest, AFileReplacedInAGroupKeepsItsMode) {
    WriteBytes(Path("private.t15"), Bytes{'o', 'l', 'd'});
    fs::permissions(Path("private.t15"), fs::perms(0640));
    CAtomicFileGroup group;
    {
        CAtomicFileGroup::Collecting collecting(group);
        Save("private.t15", "new");
    }
    EXPECT_EQ(group.Commit(), std::vector<std::error_code>(1));
    EXPECT_EQ(int(fs::status(Path("private.t15")).permissions()), 0640);
}
#endif

// The guard is asked about the file a target leads to, whatever leads there.
TEST_F(AtomicFileGroupTest, TheGuardKeepsAFileFromBeingReplacedByAnyPathToIt) {
    WriteBytes(Path("kept.csv"), Bytes{'i', 'n'});
    FileIdentity kept;
    ASSERT_TRUE(IdentityOf(WPath("kept.csv").c_str(), kept));
    fs::create_hard_link(Path("kept.csv"), Path("hard.t15"));
#if !defined(_WIN32)
    fs::create_symlink("kept.csv", Path("soft.t15"));
#endif
    CAtomicFileGroup group;
    group.Guard([&kept](const FileIdentity& id) { return !(id == kept); });
    CAtomicFileGroup::Collecting collecting(group);
    for (const char* name : {"kept.csv", "hard.t15", "soft.t15"}) {
        if (!fs::exists(fs::symlink_status(Path(name))))
            continue;
        SCOPED_TRACE(name);
        CAtomicFile f;
        EXPECT_FALSE(f.Open(WPath(name).c_str()));
        EXPECT_EQ(f.Error(), FileError::Guarded);
    }
    Save("other.t15", "new");
    EXPECT_EQ(group.Commit(), std::vector<std::error_code>(1));
    EXPECT_EQ(Content("kept.csv"), "in");
    EXPECT_EQ(Content("other.t15"), "new");
}

} // namespace
