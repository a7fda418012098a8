#include "schiffli/core/saurer_file.h"
#include "tests/support/test_files.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

class DispatchTest : public TempDirTest {};

TevXArray<TevStitch> OneStitch() {
    TevXArray<TevStitch> list;
    TevStitch s;
    s.setPoint(TevCoord<short>(10, 5));
    list.add(s);
    return list;
}

TEST_F(DispatchTest, RefusedExtensionsWriteNothing) {
    for (const char* name : {"a.dst", "noext", "a.pat ", "a.t151", "a.pa", "dir.pat/a"}) {
        CSaurerFile f;
        auto list = OneStitch();
        EXPECT_EQ(f.Save(WPath(name).c_str(), list), 0) << name;
    }
    EXPECT_TRUE(Listing().empty());
}

TEST_F(DispatchTest, ReadEmptiesTheListEvenWhenRefused) {
    CSaurerFile f;
    auto list = OneStitch();
    WriteBytes(Path("a.dst"), Bytes(100, 0xC0));
    EXPECT_EQ(f.Read(WPath("a.dst").c_str(), list), 0);
    EXPECT_EQ(list.length(), 0);
}

TEST_F(DispatchTest, MissingTargetDirectoryGivesZero) {
    CSaurerFile f;
    auto list = OneStitch();
    EXPECT_EQ(f.Save(WPath("missing/a.pat").c_str(), list), 0);
    EXPECT_EQ(f.Save(WPath("missing/a.t15").c_str(), list), 0);
    EXPECT_TRUE(Listing().empty());
}

TEST_F(DispatchTest, ReadOfAMissingFileGivesZero) {
    CSaurerFile f;
    TevXArray<TevStitch> list;
    EXPECT_EQ(f.Read(WPath("none.t15").c_str(), list), 0);
    EXPECT_EQ(f.Read(WPath("none.PAT").c_str(), list), 0);
}

// Paths beyond the 260 characters of the classic buffers: the extension is
// that of the whole path, never of a cut one, and the file is written and
// read under its whole name.
TEST_F(DispatchTest, LongPathsKeepTheirWholeExtension) {
    const std::size_t dirLength = Wide(Dir() / "").size();
    ASSERT_LT(dirLength, 240u);
    // A name whose first 259 characters of the whole path end in ".pat".
    const std::string cutAtPat = std::string(259 - dirLength - 4, 'n') + ".pat-copy.t15";
    const fs::path deep = Dir() / std::string(120, 'd') / std::string(120, 'e');
    fs::create_directories(deep);
    auto reference = OneStitch();
    CSaurerFile f;
    ASSERT_EQ(f.Save(WPath("reference.t15").c_str(), reference), 1);
    for (const fs::path& path : {Path(cutAtPat), deep / "rose.t15", deep / cutAtPat}) {
        ASSERT_GT(Wide(path).size(), 260u);
        auto list = OneStitch();
        EXPECT_EQ(f.Save(Wide(path).c_str(), list), 1) << path;
        EXPECT_EQ(ReadBytes(path), ReadBytes(Path("reference.t15"))) << path;
        EXPECT_EQ(f.Read(Wide(path).c_str(), list), 1) << path;
    }
}

} // namespace
