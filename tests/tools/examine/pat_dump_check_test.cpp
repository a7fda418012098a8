#include "tests/tools/examine/examine_test.h"

namespace {

using PatExamineTest = ExamineTest;

const std::string kHeader = "FF FF 00 A7 E5  FD 05 F5 E1 00  85 00 00 00 01";
const std::string kTrailerStart = "81 00 00 00 00  86 00 00 00 01  82 00 01 00 00"
                                  "84 00 00 00 01  81 00 00 00 00 ";
const std::string kTrailer = kTrailerStart + "81 00 00 00 00";

// A jump, a stitch, a borer section with its parameter, a colour change, a
// command and a skipped code.
const std::string kBody = "00 00 0A FF FB"  // jump to (10, 5)
                          "F9 00 30 00 00"  // borer parameter 48
                          "02 00 01 00 02"  // borer stitch: opens the section
                          "01 FF FF 00 01"  // stitch: closes it
                          "FE 00 19 00 07"  // colour 25, read as 19
                          "83 01 02 00 00"  // command 258
                          "90 00 00 00 00"; // unknown, skipped

TEST_F(PatExamineTest, DumpListsEveryRecordWithTheStatesAfterIt) {
    WriteBytes(Path("d.pat"), FromHex(kHeader + kBody + kTrailer + "01 02"));
    const ToolRun run = Run({"dump", "d.pat"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "schiffli: d.pat: cut short: the last record, at 80, has 2 bytes\n");
    EXPECT_EQ(run.out,
              "offset  bytes  record  after\n"
              "0  FF FF 00 A7 E5  header 1\n"
              "5  FD 05 F5 E1 00  header 2\n"
              "10  85 00 00 00 01  header 3\n"
              "15  00 00 0A FF FB  jump 0x00 step (10, 5)  at (10, 5)  colour 0  open -\n"
              "20  F9 00 30 00 00  borer parameter 48  at (10, 5)  colour 0  open -\n"
              "25  02 00 01 00 02  borer stitch 0x02 step (1, -2)  at (11, 3)  colour 0  "
              "open borer\n"
              "30  01 FF FF 00 01  stitch 0x01 step (-1, -1)  at (10, 2)  colour 0  open -\n"
              "35  FE 00 19 00 07  colour change to 25  at (10, 2)  colour 19  open -\n"
              "40  83 01 02 00 00  command 0x83 value 258  at (10, 2)  colour 19  open -\n"
              "45  90 00 00 00 00  code 0x90 skipped  at (10, 2)  colour 19  open -\n"
              "50  81 00 00 00 00  trailer 1\n"
              "55  86 00 00 00 01  trailer 2\n"
              "60  82 00 01 00 00  trailer 3\n"
              "65  84 00 00 00 01  trailer 4\n"
              "70  81 00 00 00 00  trailer 5\n"
              "75  81 00 00 00 00  trailer 6\n"
              "80  01 02  2 bytes, too few for a whole record; not read\n");
}

TEST_F(PatExamineTest, DumpOfAFileWithoutTrailerShowsItsLastRecordsAsBody) {
    std::string damage;
    const std::string dump =
        Dumped("d.pat", FromHex(kHeader + "01 00 01 00 01  81 00 00 00 00"), &damage);
    EXPECT_NE(dump.find("20  81 00 00 00 00  code 0x81 skipped"), std::string::npos) << dump;
    EXPECT_EQ(damage, "cut short: no trailer before the end of the file at 25");
}

TEST_F(PatExamineTest, CheckPassesWhatTheWriterMakes) {
    WriteText("d.csv", "type,x,y,color,code,arg1,arg2\n1,0,0,0,0,0,0\n0,10,5,0,0,0,0\n"
                       "8,10,5,0,0,0,0\n0,12,5,0,0,0,0\n9,12,5,0,0,0,0\n0,20,5,0,0,0,0\n");
    ASSERT_EQ(Run({"convert", "d.csv", "d.pat"}).exitCode, 0);
    const ToolRun run = Run({"check", "d.pat"});
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(run.out, "d.pat: no problems found\n");
}

TEST_F(PatExamineTest, CheckNamesEachProblemAtItsOffset) {
    const std::string stitch = "01 00 01 00 01";
    const struct {
        std::string name;
        std::string hex;
        std::vector<std::string> findings;
    } cases[] = {
        {"partial",
         kHeader + stitch + kTrailer + "00 01",
         {"50  problem  the length is not a multiple of 5: 2 bytes left over, not read"}},
        {"no header",
         stitch + stitch + stitch + kTrailer,
         {"0  problem  no header: none of its 3 standard records is here"}},
        {"odd header",
         "FF FF 00 A7 E6" + kHeader.substr(14) + stitch + kTrailer,
         {"0  problem  header record 1 is FF FF 00 A7 E6, expected FF FF 00 A7 E5"}},
        {"no trailer",
         kHeader + stitch + stitch + stitch + stitch + stitch + stitch,
         {"45  problem  no trailer: none of its 6 standard records is here"}},
        {"odd trailer",
         kHeader + stitch + kTrailerStart + "81 00 00 00 01",
         {"45  problem  trailer record 6 is 81 00 00 00 01, expected 81 00 00 00 00"}},
        {"unknown command",
         kHeader + stitch + "C3 00 00 00 00" + kTrailer,
         {"20  problem  unknown command code 0xC3, skipped by readers"}},
        {"open borer",
         kHeader + stitch + "03 00 01 00 00" + "02 00 01 00 00" + kTrailer,
         {"30  problem  the borer section opened at 20 is never closed"}},
        {"borer reopened after plain stitches",
         kHeader + "02 00 01 00 00" + stitch + stitch + "03 00 01 00 00" + kTrailer,
         {"35  problem  the borer section opened at 30 is never closed"}},
        {"open sections",
         kHeader + "06 00 01 00 00" + stitch + "07 00 01 00 00" + kTrailer,
         {"30  problem  section 7 opened at 25 is never closed"}},
        {"no stitch",
         kHeader + "F9 00 01 00 00" + kTrailer,
         {"20  problem  no record gives a stitch"}},
        {"too short",
         "01 00 01 00 01",
         {"0  problem  too short for the header and the trailer: 1 whole record"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Findings("d.pat", FromHex(c.hex)), c.findings) << c.name;
}

TEST_F(PatExamineTest, UnreadableFilesAreFailures) {
    for (const char* command : {"dump", "check"}) {
        const ToolRun run = Run({command, "missing.pat"});
        EXPECT_EQ(run.exitCode, 1) << command;
        EXPECT_NE(run.err.find("missing.pat: no such file"), std::string::npos) << run.err;
    }
}

} // namespace

namespace {

using StitchListExamineTest = ToolTest;

TEST_F(StitchListExamineTest, DumpListsTheStitchesAndCheckReportsWhatStopsReading) {
    WriteText("d.csv", "type,x,y,color,code,arg1,arg2\n1,0,0,0,0,0,0\n0,10,-5,2,0,0,0\n");
    const ToolRun dump = Run({"dump", "d.csv"});
    EXPECT_EQ(dump.exitCode, 0) << dump.err;
    EXPECT_EQ(dump.out, "stitch  type  x  y  color  code  arg1  arg2\n"
                        "0  1  0  0  0  0  0  0\n"
                        "1  0  10  -5  2  0  0  0\n");
    EXPECT_EQ(Run({"check", "d.csv"}).out, "d.csv: no problems found\n");

    WriteText("bad.json", "{\"stitches\": [{\"type\": 1}]}");
    const ToolRun check = Run({"check", "bad.json"});
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_EQ(check.out, "14  problem  stitches[0]: missing \"x\"\nbad.json: 1 problem\n");
}

} // namespace
