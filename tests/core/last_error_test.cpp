#include "schiffli/core/saurer_file.h"
#include "tests/support/test_files.h"

#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace {

class LastErrorTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        fs::create_directory(Path("folder.t15"));
        fs::create_directory(Path("folder.pat"));
        WriteBytes(Path("empty.t15"), {});
        WriteBytes(Path("short.pat"), FromHex("FF FF 00"));
        // Long enough for a leader, but no record start byte behind it.
        WriteBytes(Path("blank.t15"), Bytes(400, 0));
        WriteBytes(Path("leader.t15"), Bytes(260, 0xC0));
        WriteBytes(Path("header.pat"), FromHex("FF FF 00 A7 E5  FD 05 F5 E1 00  85 00 00 00 01"));
    }
};

TevXArray<TevStitch> OneStitch() {
    TevXArray<TevStitch> list;
    TevStitch s;
    s.setPoint(TevCoord<short>(10, 5));
    list.add(s);
    return list;
}

TEST_F(LastErrorTest, EveryFailedCallSaysWhyAndKeepsItsResult) {
    struct Case {
        const char* file;
        bool save;
        SaurerFileErrorCode code;
        const char* message;
        long long offset;
    };
    const Case cases[] = {
        {"a.dst", true, SaurerFileErrorCode::UnknownFormat,
         "the extension names no machine file format (.t15 or .pat)", -1},
        {"a.dst", false, SaurerFileErrorCode::UnknownFormat,
         "the extension names no machine file format (.t15 or .pat)", -1},
        {"missing/a.t15", true, SaurerFileErrorCode::CannotWrite,
         "cannot write the file: no such file or directory", -1},
        {"folder.pat", true, SaurerFileErrorCode::CannotWrite, "is a folder, not a file", -1},
        {"none.pat", false, SaurerFileErrorCode::CannotRead,
         "cannot read the file: no such file or directory", -1},
        {"folder.t15", false, SaurerFileErrorCode::CannotRead, "is a folder, not a file", -1},
        {"empty.t15", false, SaurerFileErrorCode::NoStitches, "the file is empty", -1},
        {"short.pat", false, SaurerFileErrorCode::Damaged, "the file ends before its second record",
         3},
        {"blank.t15", false, SaurerFileErrorCode::Damaged, "no record starts behind the leader",
         256},
        {"leader.t15", false, SaurerFileErrorCode::NoStitches, "no stitches could be read", -1},
        {"header.pat", false, SaurerFileErrorCode::NoStitches, "no stitches could be read", -1},
        {nullptr, true, SaurerFileErrorCode::CannotWrite, "no file name was given", -1},
        {nullptr, false, SaurerFileErrorCode::CannotRead, "no file name was given", -1},
    };
    for (const Case& c : cases) {
        CSaurerFile f;
        TevXArray<TevStitch> list = OneStitch();
        const std::wstring path = c.file ? WPath(c.file) : std::wstring();
        const wchar_t* name = c.file ? path.c_str() : nullptr;
        const int result = c.save ? f.Save(name, list) : f.Read(name, list);
        EXPECT_EQ(result, 0) << (c.file ? c.file : "no path");
        if (!c.save) {
            EXPECT_EQ(list.length(), 0) << (c.file ? c.file : "no path");
        }
        const SaurerFileError e = f.LastError();
        EXPECT_EQ(e.code, c.code) << (c.file ? c.file : "no path");
        EXPECT_EQ(e.message, c.message) << (c.file ? c.file : "no path");
        EXPECT_EQ(e.offset, c.offset) << (c.file ? c.file : "no path");
    }
}

TEST_F(LastErrorTest, ASuccessClearsItAndACopyCarriesIt) {
    CSaurerFile f;
    EXPECT_EQ(f.LastError().code, SaurerFileErrorCode::None);
    TevXArray<TevStitch> list = OneStitch();
    ASSERT_EQ(f.Read(WPath("short.pat").c_str(), list), 0);

    CSaurerFile copy(f);
    CSaurerFile assigned;
    assigned = f;
    for (const CSaurerFile* c : {&copy, &assigned}) {
        EXPECT_EQ(c->LastError().code, SaurerFileErrorCode::Damaged);
        EXPECT_EQ(c->LastError().offset, 3);
    }

    list = OneStitch();
    ASSERT_EQ(f.Save(WPath("a.pat").c_str(), list), 1);
    const SaurerFileError cleared = f.LastError();
    EXPECT_EQ(cleared.code, SaurerFileErrorCode::None);
    EXPECT_EQ(cleared.message, "");
    EXPECT_EQ(cleared.offset, -1);
    EXPECT_EQ(copy.LastError().code, SaurerFileErrorCode::Damaged) << "copies are independent";
}

} // namespace
