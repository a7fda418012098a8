#include "tests/support/test_files.h"
#include "tests/tools/tool_test.h"

namespace {

using PsrCheckTest = ToolTest;

const Bytes kHeader = Concat({FromHex("60 31 31 01  01 00 00 00"), Bytes(248, 0)});
// A pattern entry of 9 needles (2 bytes), rapport 1.
const Bytes kNinePattern = FromHex("01 00 00 00  09 00 00 00  02 00 00 00  01 01");
const Bytes kOnePattern = Concat({FromHex("01 00 00 00"), kNinePattern});
const Bytes kRecordEntry = FromHex("AB 83 12 34 FF FE");
const Bytes kOneRecord = Concat({FromHex("01 00 00 00"), kRecordEntry});

Bytes headerWith(std::size_t at, unsigned char byte) {
    Bytes header = kHeader;
    header[at] = byte;
    return header;
}

TEST_F(PsrCheckTest, EachDamageIsFoundAtItsOffset) {
    const struct {
        const char* what;
        Bytes file;
        std::string findings;
    } cases[] = {
        {"a clean file", Concat({kHeader, kOnePattern, kOneRecord}), ""},
        {"a short header", Bytes(100, 0),
         "0  problem  too short for the 256 bytes header: 100 bytes; the load refuses the file\n"},
        {"another signature", Concat({headerWith(0, 0x61), kOnePattern, kOneRecord}),
         "0  problem  the signature is 20001121, not 20001120; the load refuses the file\n"},
        {"version 2", Concat({headerWith(4, 2), kOnePattern, kOneRecord}),
         "4  problem  the version is 2, not 1; the load refuses the file\n"},
        {"no pattern count", kHeader,
         "256  problem  the file ends before the pattern count; the load refuses the file\n"},
        {"a pattern head cut", Concat({kHeader, FromHex("01 00 00 00  01 00 00")}),
         "260  problem  pattern 0 is cut short: 3 of its 12 bytes head; the load refuses the "
         "file\n"},
        {"size 0", Concat({kHeader, FromHex("01 00 00 00  01 00 00 00  00 00 00 00  00 00 00 00")}),
         "268  problem  pattern 0 has the size 0, which the loader refuses; the load refuses the "
         "file\n"},
        {"a size too small",
         Concat({kHeader, FromHex("01 00 00 00  01 00 00 00  09 00 00 00  01 00 00 00  01")}),
         "268  problem  pattern 0 has the size 1, too small for 9 needles (2); the load refuses "
         "the file\n"},
        {"a size beyond the end",
         Concat({kHeader, FromHex("01 00 00 00  01 00 00 00  09 00 00 00  05 00 00 00  01 01")}),
         "268  problem  pattern 0 has the size 5, more than the 2 bytes left; the load refuses "
         "the file\n"},
        {"no record count", Concat({kHeader, kOnePattern}),
         "274  problem  the file ends before the record count; the load refuses the file\n"},
        {"a record cut", Concat({kHeader, kOnePattern, FromHex("02 00 00 00  AB 83 12 34 FF FE 01")}),
         "284  problem  record 1 is cut short: 1 of 6 bytes; the load refuses the file\n"},
        {"reserved bytes, spare bits, bytes after the end",
         Concat({headerWith(200, 1), FromHex("01 00 00 00  01 00 00 00  09 00 00 00  02 00 00 00"),
                 FromHex("01 81"), kOneRecord, FromHex("00 00")}),
         "200  note  a reserved header byte is not zero; the load ignores it and a save writes "
         "zero\n"
         "273  note  pattern 0 has spare bits set above its last needle (15); they are kept, but "
         "no needle reads them\n"
         "284  note  2 bytes after the last record are not read\n"},
        {"negative counts, surplus bytes, no needles",
         Concat({kHeader, FromHex("01 00 00 00  01 00 00 00  00 00 00 00  02 00 00 00  FF FF"),
                 FromHex("FF FF FF FF")}),
         "264  note  pattern 0 has no needles: it loads, but the library cannot save it again\n"
         "268  note  pattern 0 has the size 2 where its 0 needles take 0; the load drops the "
         "other 2 bytes\n"
         "274  note  the record count -1 is negative: read as none\n"},
    };
    for (const auto& c : cases) {
        WriteBytes(Path("d.psr"), c.file);
        const ToolRun run = Run({"check", "d.psr"});
        const std::string found = run.out.substr(0, run.out.rfind("d.psr: "));
        EXPECT_EQ(found, c.findings) << c.what;
        EXPECT_EQ(run.exitCode, c.findings.find("problem") == std::string::npos ? 0 : 1) << c.what;
    }
}

TEST_F(PsrCheckTest, DumpWalksTheFileAsTheLoaderDoes) {
    WriteBytes(Path("d.PSR"), Concat({kHeader, kOnePattern, kOneRecord, FromHex("00")}));
    const ToolRun run = Run({"dump", "d.PSR"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out.substr(run.out.find('\n') + 1),
              "0  (256 bytes)  header: signature 20001120, version 1, reserved bytes zero\n"
              "256  01 00 00 00  pattern count 1\n"
              "260  (14 bytes)  pattern 0  rapport 1  needles 9  size 2  working 0,8\n"
              "274  01 00 00 00  record count 1\n"
              "278  AB 83 12 34 FF FE  record 0  value 171  code 131  arg1 4660  arg2 -2\n"
              "284  (1 byte)  after the last record; not read\n");
}

TEST_F(PsrCheckTest, ALoadFailureNamesTheByteWhereItStopped) {
    WriteBytes(Path("d.psr"), Concat({kHeader, kOnePattern, FromHex("02 00 00 00"), kRecordEntry}));
    const ToolRun run = Run({"info", "d.psr"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "schiffli: d.psr: at byte 284: record 1 is cut short: 0 of 6 bytes\n");
}

} // namespace
