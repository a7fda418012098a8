#include "schiffli/platform/atomic_file.h"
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
        f.Write(content.data(), content.size());
        f.Commit();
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
