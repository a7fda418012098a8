#include "schiffli/codec/stitch_type.h"
#include "schiffli/core/saurer_file_parts.h"
#include "schiffli/platform/atomic_file.h"
#include "schiffli/platform/mem_file.h"
#include "tests/support/test_files.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

using SaurerFilePartsTest = TempDirTest;

TevXArray<TevStitch> Design() {
    TevXArray<TevStitch> list;
    const struct {
        short x, y;
        unsigned char type, color;
    } stitches[] = {{0, 0, kStitchNormal, 0},      {30, 10, kStitchNormal, 0},
                    {60, 10, kStitchStopColor, 1}, {70, 20, kStitchNormal, 1},
                    {70, 20, kStitchBorerOn, 1},   {80, 30, kStitchNormal, 1},
                    {90, 30, kStitchBorerOff, 1},  {200, 40, kStitchNormal, 1}};
    for (const auto& s : stitches) {
        TevStitch stitch;
        stitch.setPoint(TevCoord<short>(s.x, s.y));
        stitch.setFlags(s.type);
        stitch.setColor(s.color);
        list.add(stitch);
    }
    return list;
}

// A design whose files are many of the windows a save writes in.
TevXArray<TevStitch> LargeDesign() {
    TevXArray<TevStitch> list = Design();
    for (int i = 0; i < 600000; ++i) {
        TevStitch stitch;
        stitch.setPoint(TevCoord<short>(short(i % 300), short(i % 2 * 40 + i % 7)));
        stitch.setFlags(i % 5000 == 0 ? kStitchJump : kStitchNormal);
        list.add(stitch);
    }
    return list;
}

// A save in its parts writes what Save writes, and only once committed.
TEST_F(SaurerFilePartsTest, ASaveInPartsWritesWhatSaveWrites) {
    const struct {
        const char* name;
        TevXArray<TevStitch> list;
    } designs[] = {{"small", Design()}, {"large", LargeDesign()}};
    for (const auto& design : designs)
        for (const char* ext : {"t15", "pat"}) {
            const std::string whole = std::string(design.name) + "-whole." + ext;
            const std::string parts = std::string(design.name) + "-parts." + ext;
            TevXArray<TevStitch> list = design.list;
            CSaurerFile saver;
            ASSERT_EQ(saver.Save(WPath(whole).c_str(), list), 1) << whole;

            SaurerFileParts file{CSaurerFile()};
            CAtomicFile target;
            CMemFile bytes;
            ASSERT_EQ(file.Build(WPath(parts).c_str(), list, target, bytes), 1);
            EXPECT_FALSE(fs::exists(Path(parts))) << parts;
            ASSERT_EQ(file.Commit(target, bytes), 1) << parts;
            EXPECT_EQ(ReadBytes(Path(parts)), ReadBytes(Path(whole))) << parts;
            const Bytes built(bytes.Data(), bytes.Data() + bytes.GetLength());
            EXPECT_EQ(built, ReadBytes(Path(whole))) << parts;
        }
}

// The bytes of a file read as Read reads the file: the same stitches, or the
// same failure with its offset.
TEST_F(SaurerFilePartsTest, BytesReadAsTheFileReads) {
    TevXArray<TevStitch> list = Design();
    CSaurerFile saver;
    ASSERT_EQ(saver.Save(WPath("d.t15").c_str(), list), 1);
    ASSERT_EQ(saver.Save(WPath("d.pat").c_str(), list), 1);
    WriteBytes(Path("empty.t15"), {});
    WriteBytes(Path("short.pat"), FromHex("FF FF 00"));
    WriteBytes(Path("blank.t15"), Bytes(400, 0));
    Bytes cut = ReadBytes(Path("d.pat"));
    cut.resize(cut.size() - 7);
    WriteBytes(Path("cut.pat"), cut);
    for (const char* name : {"d.t15", "d.pat", "empty.t15", "short.pat", "blank.t15", "cut.pat"}) {
        CSaurerFile fromFile;
        SaurerFileParts fromBytes{CSaurerFile()};
        TevXArray<TevStitch> expected, got;
        const int read = fromFile.Read(WPath(name).c_str(), expected);
        const Bytes file = ReadBytes(Path(name));
        CMemFile bytes;
        bytes.Write(file.data(), file.size());
        EXPECT_EQ(fromBytes.ReadBytes(WPath(name).c_str(), bytes, got), read) << name;
        ASSERT_EQ(got.length(), expected.length()) << name;
        for (int i = 0; i < got.length(); ++i)
            EXPECT_TRUE(got[i] == expected[i]) << name << " stitch " << i;
        const SaurerFileError a = fromFile.LastError(), b = fromBytes.LastError();
        EXPECT_EQ(b.code, a.code) << name;
        EXPECT_EQ(b.message, a.message) << name;
        EXPECT_EQ(b.offset, a.offset) << name;
    }
}

} // namespace
