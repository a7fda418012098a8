#include "tests/tools/tool_test.h"

#include "schiffli/dst/dst_layout.h"

#include <nlohmann/json.hpp>

namespace {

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
    EXPECT_EQ(dst.substr(0, 20), "LA:Rose            \r");
    EXPECT_EQ(dst.size(), kDstHeaderSize + 7 * kDstRecordSize);
    run = Run({"convert", "Rose.DST", "back.csv"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadText("back.csv"), kCsvBack);
    run = Run({"convert", "Rose.DST", "rose.t15"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    run = Run({"convert", "rose.t15", "again.dst"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
}

TEST_F(DstToolTest, InfoAndRenderReadDst) {
    WriteText("rose.csv", kCsv);
    ASSERT_EQ(Run({"convert", "rose.csv", "rose.dst"}).exitCode, 0);
    ToolRun run = Run({"info", "rose.dst"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("DST"), std::string::npos) << run.out;
    // The box holds the needle points; the jump behind the stop adds none.
    EXPECT_NE(run.out.find("x 0..10, y -20..0"), std::string::npos) << run.out;
    run = Run({"render", "rose.dst", "rose.svg"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_GT(std::filesystem::file_size(Path("rose.svg")), 0u);
}

// Label "d": a stitch, a colour change, a jump, and then two bytes.
Bytes SmallDst() {
    std::string header = "LA:d               \rST:      3\rCO:  1\r+X:   10\r-X:    0\r"
                         "+Y:   20\r-Y:    0\rAX:+   10\rAY:+   20\rMX:+    0\rMY:+    0\r"
                         "PD:******\r\x1a";
    header.resize(kDstHeaderSize, ' ');
    return Concat({Bytes(header.begin(), header.end()), FromHex("05 00 03  00 00 C3  A0 50 83"),
                   FromHex("00 00")});
}

TEST_F(DstToolTest, DumpListsTheHeaderFieldsAndEveryRecord) {
    WriteBytes(Path("d.dst"), SmallDst());
    const ToolRun run = Run({"dump", "d.dst"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "schiffli: d.dst: cut short: the last record, at 521, has 2 bytes\n");
    EXPECT_EQ(run.out, "offset  bytes  record  after\n"
                       "0  LA:d                 header\n"
                       "20  ST:      3  header\n"
                       "31  CO:  1  header\n"
                       "38  +X:   10  header\n"
                       "47  -X:    0  header\n"
                       "56  +Y:   20  header\n"
                       "65  -Y:    0  header\n"
                       "74  AX:+   10  header\n"
                       "84  AY:+   20  header\n"
                       "94  MX:+    0  header\n"
                       "104  MY:+    0  header\n"
                       "114  PD:******  header\n"
                       "512  05 00 03  stitch step (10, 0)  at (10, 0)  colour 0\n"
                       "515  00 00 C3  colour change step (0, 0)  at (10, 0)  colour 1\n"
                       "518  A0 50 83  jump step (0, 20)  at (10, 20)  colour 1\n"
                       "521  00 00  2 bytes, too few for a whole record; not read\n");
}

TEST_F(DstToolTest, CheckPassesOurFilesAndNamesEachProblem) {
    WriteText("d.csv", "type,x,y,color,code,arg1,arg2\n0,10,0,0,0,0,0\n2,10,0,0,0,0,0\n"
                       "1,10,20,0,0,0,0\n");
    ASSERT_EQ(Run({"convert", "d.csv", "clean.dst"}).exitCode, 0);
    ToolRun run = Run({"check", "clean.dst"});
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(run.out, "clean.dst: no problems found\n");

    WriteBytes(Path("d.dst"), SmallDst());
    run = Run({"check", "d.dst"});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(run.out, "56  note  header field +Y: says 20, the records give 0\n"
                       "65  note  header field -Y: says 0, the records give 20\n"
                       "84  note  header field AY: says 20, the records give -20\n"
                       "521  problem  no end record\n"
                       "521  problem  2 bytes, too few for a whole record\n"
                       "d.dst: 2 problems, 3 notes\n");
}

// A stitch, three jumps on the spot, a stitch 1 mm on: what a studio's file
// has where a machine that cuts would cut.
Bytes TrimmedDst() {
    std::string header = "LA:trim            \rST:      6\rCO:  0\r+X:   20\r-X:    0\r"
                         "+Y:    0\r-Y:    0\rAX:+   20\rAY:+    0\rMX:+    0\rMY:+    0\r"
                         "PD:******\r\x1a";
    header.resize(kDstHeaderSize, ' ');
    return Concat({Bytes(header.begin(), header.end()),
                   FromHex("05 00 03  00 00 83  00 00 83  00 00 83  05 00 03  00 00 F3")});
}

TEST_F(DstToolTest, ATrimIsCountedDrawnAsTravelAndWarnedOnForSchiffliMachines) {
    WriteBytes(Path("trim.dst"), TrimmedDst());
    ToolRun run = Run({"info", "trim.dst"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("trims            1 (runs of 3 or more jumps: the thread floats there)"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("thread 0.0 mm, travel 1 line, 1.0 mm, 1 trim"), std::string::npos)
        << run.out;
    run = Run({"info", "trim.dst", "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json info = nlohmann::json::parse(run.out);
    EXPECT_EQ(info["trims"], 1);
    EXPECT_EQ(info["colors"][0]["trims"], 1);
    EXPECT_EQ(info["travel"]["lines"], 1);

    run = Run({"render", "trim.dst", "trim.svg"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(ReadText("trim.svg").find("stroke-dasharray"), std::string::npos);

    const char kWarning[] =
        "1 trim: schiffli machines do not cut, the thread floats there (first: stitch 1)";
    for (const char* output : {"trim.t15", "trim.pat"}) {
        run = Run({"convert", "trim.dst", output});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.err.find(std::string(output) + ": " + kWarning), std::string::npos)
            << run.err;
    }
    run = Run({"convert", "trim.dst", "again.dst"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err.find("trim"), std::string::npos) << run.err;
    // The jump run is written as it was read: the copy has the same records.
    const Bytes again = ReadBytes(Path("again.dst"));
    const Bytes trimmed = TrimmedDst();
    EXPECT_EQ(Bytes(again.begin() + kDstHeaderSize, again.end()),
              Bytes(trimmed.begin() + kDstHeaderSize, trimmed.end()));
}

TEST_F(DstToolTest, BadDstFilesFailWithTheirCauseAndLeaveNoFile) {
    WriteText("short.dst", "LA:short\r");
    WriteText("empty.dst", std::string(kDstHeaderSize, ' '));
    std::string far = std::string(kDstHeaderSize, ' ');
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
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
        EXPECT_FALSE(std::filesystem::exists(Path("out.csv"))) << c.file;
    }
}

} // namespace
