#include "tests/jef/jef_test_file.h"
#include "tests/support/pes_fixture.h"
#include "tests/tools/tool_test.h"

#include <nlohmann/json.hpp>

namespace {

using StudioFormatsTest = ToolTest;

const char kCsvHeader[] = "type,x,y,color,code,arg1,arg2\n";

// A PES with a trim between two stitches and a colour change, laid out by hand.
Bytes TrimmedPes() {
    PesFixture pes;
    pes.label = "star";
    pes.palette = {5, 9};
    pes.width = 30;
    pes.height = 20;
    pes.records = FromHex("0A 14  A0 00 A0 00  90 14 80 00  FE B0 02  00 6C");
    return pes.Build();
}

// Files as studios send them read with every stitch at its place, whatever
// the case of their extension.
TEST_F(StudioFormatsTest, EachReadsIntoTheSameStitchList) {
    WriteBytes(Path("Star.EXP"), FromHex("0A EC  80 04 14 00  80 01 00 00  F6 14"));
    WriteBytes(Path("star.jef"), JefTestFile());
    WriteBytes(Path("star.pes"), TrimmedPes());
    const struct {
        const char* file;
        const char* csv;
    } cases[] = {
        {"Star.EXP", "0,10,20,0,0,0,0\n1,30,20,0,0,0,0\n2,30,20,1,0,0,0\n0,20,0,1,0,0,0\n"},
        {"star.jef", "0,10,-20,0,0,0,0\n1,30,-20,0,0,0,0\n2,30,-20,1,0,0,0\n0,20,0,1,0,0,0\n"},
        // The trim is three jumps, the last of them its move.
        {"star.pes", "0,10,20,0,0,0,0\n1,10,20,0,0,0,0\n1,10,20,0,0,0,0\n1,10,20,0,0,0,0\n"
                     "1,30,20,0,0,0,0\n2,30,20,1,0,0,0\n0,30,0,1,0,0,0\n"},
    };
    for (const auto& c : cases) {
        const ToolRun run = Run({"convert", c.file, "out.csv"});
        ASSERT_EQ(run.exitCode, 0) << c.file << ": " << run.err;
        EXPECT_EQ(ReadText("out.csv"), kCsvHeader + std::string(c.csv)) << c.file;
        EXPECT_EQ(Run({"check", c.file}).out, std::string(c.file) + ": no problems found\n");
    }
}

TEST_F(StudioFormatsTest, ExpAndJefAreWrittenAndReadBackUnchanged) {
    WriteText("d.csv", std::string(kCsvHeader) +
                           "0,0,0,0,0,0,0\n0,10,-20,0,0,0,0\n1,400,-20,0,0,0,0\n0,400,30,0,0,0,0\n"
                           "2,400,30,1,0,0,0\n0,380,30,1,0,0,0\n");
    for (const char* file : {"d.exp", "d.jef"}) {
        ToolRun run = Run({"convert", "d.csv", file});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "") << file;
        EXPECT_EQ(Run({"check", file}).out, std::string(file) + ": no problems found\n");
        run = Run({"info", file, "--json"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const nlohmann::json info = nlohmann::json::parse(run.out);
        EXPECT_EQ(info["needlePoints"]["total"], 5) << file;
        EXPECT_EQ(info["boundingBox"]["maxX"], 400) << file;
    }
    const nlohmann::json jef = nlohmann::json::parse(Run({"info", "d.jef", "--json"}).out);
    EXPECT_EQ(jef["hoop"]["code"], 0); // 40 mm wide: too wide for 50 x 50 mm
    EXPECT_EQ(jef["threads"]["count"], 2);
}

TEST_F(StudioFormatsTest, ChecksTellHeaderFieldsThatDisagreeWithTheRecords) {
    Bytes jef = JefTestFile("09", "03 00 00 00");
    jef[28] = 0x06; // byte pairs without the end code: no note
    jef[40] = 0x15; // top extent 21
    WriteBytes(Path("j.jef"), jef);
    Bytes pes = TrimmedPes();
    pes[36 + 48] = 0x02; // three threads
    pes[36 + 520] = 31;  // width
    WriteBytes(Path("p.pes"), pes);
    WriteBytes(Path("e.exp"), FromHex("0A 0A  80 08 00 00  05"));
    // Up to y 32768 in the file, -32768 in the design: the edge of the range.
    WriteBytes(Path("edge.exp"), Concat({Repeat(FromHex("00 7F"), 258), FromHex("00 02")}));
    const struct {
        const char* file;
        const char* out;
    } cases[] = {
        {"j.jef",
         "0  note  header field stitch offset says 132, the thread table of 3 threads ends at 140\n"
         "24  note  header field thread count says 3, the records give 2\n"
         "32  note  hoop code 9 is no known hoop\n"
         "40  note  header field top extent says 21, the records give 20\n"
         "j.jef: no problems, 4 notes\n"},
        {"p.pes", "84  note  header field thread count says 3, the records give 2\n"
                  "556  note  header field width says 31, the records give 30\n"
                  "p.pes: no problems, 2 notes\n"},
        {"e.exp", "2  note  command code 0x08 is no known one; read as a stop\n"
                  "6  problem  1 byte, too few for a whole record\n"
                  "e.exp: 1 problem, 1 note\n"},
        {"edge.exp", "edge.exp: no problems found\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Run({"check", c.file}).out, c.out) << c.file;
}

TEST_F(StudioFormatsTest, DumpListsTheHeaderAndEveryRecord) {
    WriteBytes(Path("p.pes"), TrimmedPes());
    const ToolRun run = Run({"dump", "p.pes"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "offset  bytes  record  after\n"
                       "0  #PES0001  header\n"
                       "8  PEC block at 36  header\n"
                       "36  LA:star  header\n"
                       "84  threads 2: palette 5, 9  header\n"
                       "550  picture 37 behind the second section  header\n"
                       "556  width 30, height 20  header\n"
                       "568  0A 14  stitch step (10, 20)  at (10, 20)  colour 0\n"
                       "570  A0 00 A0 00  trim step (0, 0)  at (10, 20)  colour 0\n"
                       "574  90 14 80 00  jump step (20, 0)  at (30, 20)  colour 0\n"
                       "578  FE B0 02  colour change step (0, 0)  at (30, 20)  colour 1\n"
                       "581  00 6C  stitch step (0, -20)  at (30, 0)  colour 1\n"
                       "583  FF  end\n");
    WriteBytes(Path("cut.exp"), FromHex("0A 0A  80 04"));
    const ToolRun cut = Run({"dump", "cut.exp"});
    EXPECT_EQ(cut.exitCode, 1);
    EXPECT_EQ(cut.err, "schiffli: cut.exp: cut short: the last record, at 2, has 2 bytes\n");
}

// A trim in the file is a trim in the design: counted, and warned about on
// the way to a schiffli machine. PES itself is not written.
TEST_F(StudioFormatsTest, APesTrimIsWarnedAboutAndPesIsNotWritten) {
    WriteBytes(Path("p.pes"), TrimmedPes());
    const nlohmann::json info = nlohmann::json::parse(Run({"info", "p.pes", "--json"}).out);
    EXPECT_EQ(info["trims"], 1);
    EXPECT_EQ(info["version"]["number"], 1);
    ToolRun run = Run({"convert", "p.pes", "p.t15"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("p.t15: 1 trim: schiffli machines do not cut, the thread floats there "
                           "(first: stitch 1)"),
              std::string::npos)
        << run.err;
    WriteText("d.csv", std::string(kCsvHeader) + "0,0,0,0,0,0,0\n");
    run = Run({"convert", "d.csv", "d.pes"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("PES is read only"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(Path("d.pes")));
}

} // namespace
