/*
 * Takes a small design through DST with the convert, info and render commands, and feeds convert
 * DST files that it must refuse. Since DST cannot hold every column, the round trip is compared
 * with a second list that has the expected differences and not with the input. A refused file must
 * give a one-line error and no output.
 */
#include "tests/tools/tool_test.h"

#include "tools/schiffli/dst_layout.h"

namespace {

// The last row jumps 290 to the right, more than the 121 that one DST record can move. Steps of
// 96, 97 and 97 end at x 106, 203 and 300. The stop has colour 0 here and comes back with 1, the
// number of the colour that begins at it.
const char kCsv[] = "type,x,y,color,code,arg1,arg2\n"
                    "0,0,0,0,0,0,0\n"
                    "0,10,-20,0,0,0,0\n"
                    "2,10,-20,0,254,1,0\n"
                    "1,300,-20,1,0,0,0\n";

// The stop keeps its place but not its machine record; the long jump comes
// back in three steps.
const char kCsvBack[] = "type,x,y,color,code,arg1,arg2\n"
                        "0,0,0,0,0,0,0\n"
                        "0,10,-20,0,0,0,0\n"
                        "2,10,-20,1,0,0,0\n"
                        "1,106,-20,1,0,0,0\n"
                        "1,203,-20,1,0,0,0\n"
                        "1,300,-20,1,0,0,0\n";

using DstToolTest = ToolTest;

TEST_F(DstToolTest, ConvertsToDstAndBack) {
    WriteText("rose.csv", kCsv);
    ToolRun run = Run({"convert", "rose.csv", "Rose.DST"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string dst = ReadText("Rose.DST");
    // The label is a tag of three characters, a name filled up to sixteen with blanks, and a
    // carriage return. The capital R is that of the target, not of rose.csv.
    EXPECT_EQ(dst.substr(0, 20), "LA:Rose            \r");
    // Seven records are the six rows of kCsvBack and the end record.
    EXPECT_EQ(dst.size(), kDstHeaderSize + 7 * kDstRecordSize);
    run = Run({"convert", "Rose.DST", "back.csv"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadText("back.csv"), kCsvBack);
}

TEST_F(DstToolTest, InfoAndRenderReadDst) {
    WriteText("rose.csv", kCsv);
    ASSERT_EQ(Run({"convert", "rose.csv", "rose.dst"}).exitCode, 0);
    ToolRun run = Run({"info", "rose.dst"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("DST"), std::string::npos) << run.out;
    // The design reaches x 300 by a jump alone, so jumps count towards the extent.
    EXPECT_NE(run.out.find("x 0..300, y -20..0"), std::string::npos) << run.out;
    run = Run({"render", "rose.dst", "rose.png"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_GT(std::filesystem::file_size(Path("rose.png")), 0u);
}

TEST_F(DstToolTest, BadDstFilesFailWithTheirCauseAndLeaveNoFile) {
    WriteText("short.dst", "LA:short\r");
    // This is exactly as long as the header, so it passes the length check and fails for want of
    // records.
    WriteText("empty.dst", std::string(kDstHeaderSize, ' '));
    std::string far = std::string(kDstHeaderSize, ' ');
    // After 270 records x is 32670, and the next would take it to 32791, beyond the 32767 of a
    // short. That record starts at 512 + 270 * 3 = 1322, the offset in the error. The bytes
    // contain no zero, which would end the appended literal early.
    for (int i = 0; i < 300; ++i)
        far += "\xA5\x05\x07"; // 121 to the right each
    WriteText("far.dst", far);
    const struct {
        const char* file;
        const char* error;
    } cases[] = {
        {"short.dst", "short.dst: shorter than the 512-byte DST header"},
        {"empty.dst", "empty.dst: no stitch records behind the DST header"},
        {"far.dst", "far.dst: the record at offset 1322 moves beyond the design's coordinate "
                    "range"},
    };
    for (const auto& c : cases) {
        const ToolRun run = Run({"convert", c.file, "out.csv"});
        EXPECT_EQ(run.exitCode, 1) << c.file;
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
        // The first line break is the last character, so the error is a single line.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
        EXPECT_FALSE(std::filesystem::exists(Path("out.csv"))) << c.file;
    }
}

} // namespace
