#include "schiffli/core/saurer_file.h"
#include "tests/pat/pat_fixtures.h"
#include "tests/support/test_files.h"

namespace {

class PatWriterTest : public TempDirTest {
protected:
    Bytes Saved(CSaurerFile& f, const std::vector<Row>& rows) {
        auto list = ListOf(rows);
        EXPECT_EQ(f.Save(WPath("a.pat").c_str(), list), 1);
        EXPECT_EQ(RowsOf(list), rows) << "the writer must not change the list";
        return ReadBytes(Path("a.pat"));
    }
    Bytes Saved(const std::vector<Row>& rows) {
        CSaurerFile f;
        return Saved(f, rows);
    }
};

struct WriterCase {
    const char* name;
    std::vector<Row> stitches;
    const char* body;
};

// Types: 0 ordinary, 1 jump, 2 stop with colour, 3 stop, 4 command, 6 command
// by record code, 8 borer on, 9 borer off.
const WriterCase kWriterCases[] = {
    {"empty design", {}, ""},
    {"one stitch, y runs the other way", {{0, 10, 5}}, "01 000A FFFB"},
    {"negative step", {{0, -1, -1}}, "01 FFFF 0001"},
    {"jump first", {{1, 300, -2}}, "00 012C 0002"},
    {"stitch, jump and stop keep zero steps",
     {{0, 0, 0}, {1, 0, 0}, {3, 0, 0}},
     "01 0000 0000  00 0000 0000  00 0000 0000"},
    {"colour stop on the spot: command only, arg2 kept",
     {{0, 10, 5}, {2, 10, 5, 3, 0, 0, 0x1234}},
     "01 000A FFFB  FE 0003 1234"},
    {"colour stop elsewhere: the move first",
     {{0, 10, 5}, {2, 12, 5, 255}},
     "01 000A FFFB  01 0002 0000  FE 00FF 0000"},
    {"command without code of its own",
     {{0, 10, 5}, {6, 14, 5, 0, 0x7F}},
     "01 000A FFFB  01 0004 0000  83 0001 0000"},
    {"commands read from a file go back unchanged after the move",
     {{0, 0, 0}, {6, 0, 0, 0, 0xF7, 0x42, 9}, {6, 3, 0, 0, 0x83, 0x0102}},
     "01 0000 0000  F7 0042 0009  01 0003 0000  83 0102 0000"},
    {"code 8 stitch keeps a zero step", {{0, 0, 0}, {6, 0, 0, 0, 8}}, "01 0000 0000  08 0000 0000"},
    {"straight run of medium steps",
     {{0, 0, 0}, {0, 50, 0}, {0, 100, 0}},
     "01 0000 0000  05 0032 0000  01 0032 0000"},
    {"zigzag of medium steps",
     {{0, 0, 0}, {0, 50, 0}, {0, 0, 0}},
     "01 0000 0000  04 0032 0000  01 FFCE 0000"},
    {"borer section with its parameter",
     {{0, 0, 0}, {8, 10, 0, 0, 3, 0x0130}, {0, 20, 0}, {0, 30, 0}, {9, 40, 0}, {0, 50, 0}},
     "01 0000 0000  F9 0030 0000  03 000A 0000  03 000A 0000  03 000A 0000"
     "01 000A 0000  01 000A 0000"},
    {"borer without own code or parameter, closed on the spot",
     {{0, 0, 0}, {8, 10, 0, 0, 7}, {9, 10, 0}, {0, 20, 0}, {0, 30, 0}},
     "01 0000 0000  02 000A 0000  05 000A 0000  01 000A 0000"},
    {"sections 6 and 7 over the borer",
     {{0, 0, 0},
      {8, 0, 0},
      {6, 0, 0, 0, 0x79},
      {0, 1, 0},
      {6, 1, 0, 0, 0x7A},
      {0, 2, 0},
      {6, 2, 0, 0, 0x78},
      {0, 3, 0},
      {0, 4, 0}},
     "01 0000 0000  06 0001 0000  07 0001 0000  02 0001 0000  02 0001 0000"},
    {"sections open with a move, close with code 1",
     {{0, 0, 0}, {6, 5, 0, 0, 0x79}, {0, 10, 0}, {6, 15, 0, 0, 0x78}, {0, 20, 0}},
     "01 0000 0000  06 0005 0000  06 0005 0000  01 0005 0000  01 0005 0000"},
    // The format has no move for these types: the next step starts at their
    // point, so a reader places them (and everything after) elsewhere.
    {"types without a move write their record only",
     {{0, 0, 0},
      {4, 7, 7, 0, 0xF8, 0x0102, 0x0304},
      {5, 8, 8, 0, 0x83, 1},
      {7, 9, 9, 0, 0x01, 5, 6},
      {10, 9, 9, 0, 0xAA},
      {255, 9, 9, 0, 0x7F},
      {0, 11, 9}},
     "01 0000 0000  F8 0102 0304  83 0001 0000  01 0005 0006  AA 0000 0000"
     "7F 0000 0000  01 0002 0000"},
    {"steps wrap to 16 bits", {{0, -30000, 0}, {0, 30000, 0}}, "01 8AD0 0000  01 EA60 0000"},
};

TEST_F(PatWriterTest, WritesHeaderRecordsAndTrailer) {
    for (const WriterCase& c : kWriterCases)
        EXPECT_EQ(ToHex(Saved(c.stitches)), ToHex(PatFile(c.body))) << c.name;
}

TEST_F(PatWriterTest, EverySaveStartsWithClosedSections) {
    CSaurerFile f;
    Saved(f, {{0, 0, 0}, {8, 0, 0, 0, 3}, {6, 0, 0, 0, 0x79}, {6, 0, 0, 0, 0x7A}, {0, 1, 0}});
    EXPECT_EQ(ToHex(Saved(f, {{0, 0, 0}, {0, 1, 0}})), ToHex(PatFile("01 0000 0000 01 0001 0000")));
    // The borer code of the last section does not carry over either.
    EXPECT_EQ(ToHex(Saved(f, {{8, 0, 0}, {0, 1, 0}, {0, 2, 0}})),
              ToHex(PatFile("02 0001 0000 02 0001 0000")));
}

} // namespace
