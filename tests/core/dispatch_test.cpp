#include "schiffli/core/saurer_file.h"
#include "tests/support/test_files.h"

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

} // namespace
