#include "schiffli/core/saurer_file.h"
#include "tests/pat/pat_fixtures.h"
#include "tests/support/test_files.h"

namespace {

class PatRoundTripTest : public TempDirTest {
protected:
    Bytes Save(const std::vector<Row>& rows) {
        auto list = ListOf(rows);
        EXPECT_EQ(m_converter.Save(WPath("a.pat").c_str(), list), 1);
        return ReadBytes(Path("a.pat"));
    }
    std::vector<Row> ReadBack() {
        TevXArray<TevStitch> list;
        EXPECT_EQ(m_converter.Read(WPath("a.pat").c_str(), list), 1);
        return RowsOf(list);
    }

    CSaurerFile m_converter;
};

// Rows: type, x, y, colour, record code, arg1, arg2.
const std::vector<Row> kDesign = {
    {1, 100, 50}, // jump
    {0, 110, 50}, // straight run: code 5
    {0, 160, 50},
    {0, 210, 50},                  // next stitch on the same point: code 4
    {2, 210, 50, 3, 0, 0, 0x0107}, // colour stop
    {0, 220, 60},
    {8, 230, 60, 0, 3, 0x30}, // borer on with code 3 and a parameter
    {0, 240, 60},
    {9, 250, 60},          // borer off with a move
    {6, 250, 60, 0, 0x79}, // section 6, on the spot
    {0, 260, 60},
    {6, 270, 60, 0, 0x78}, // closed with a move
    {6, 270, 60, 0, 0x7A}, // section 7
    {0, 280, 60},
    {6, 280, 60, 0, 0x78},       // closed on the spot
    {6, 290, 60, 0, 0x7F},       // command without a code of its own
    {6, 290, 60, 0, 0xF7, 0x22}, // command read from a file earlier
    {6, 295, 60, 0, 8},          // code 8 stitch
    {0, 300, 70},
};

const char kDesignBody[] = "00 0064 FFCE  05 000A 0000  05 0032 0000  04 0032 0000"
                           "FE 0003 0107  05 000A FFF6  F9 0030 0000  03 000A 0000"
                           "03 000A 0000  01 000A 0000  06 000A 0000  01 000A 0000"
                           "07 000A 0000  01 000A 0000  83 0001 0000  F7 0022 0000"
                           "08 0005 0000  01 0005 FFF6";

TEST_F(PatRoundTripTest, WhatComesBackOfADesign) {
    EXPECT_EQ(ToHex(Save(kDesign)), ToHex(PatFile(kDesignBody)));
    // Sections come back as marker stitches at the point before their first
    // vector; a marker's own move comes back as an ordinary stitch. Every
    // stitch gets the colour of the last stop, ordinary stitches the record
    // code 0x7F, a command without code the command 83 with value 1, and a
    // colour stop keeps only the low byte of its second value.
    const std::vector<Row> back = {
        {1, 0, 0, 0, 0x00},          {1, 100, 50, 0, 0x7F},    {0, 110, 50, 0, 0x7F},
        {0, 160, 50, 0, 0x7F},       {0, 210, 50, 0, 0x7F},    {2, 210, 50, 3, 0xFE, 3, 7},
        {0, 220, 60, 3, 0x7F},       {8, 220, 60, 3, 3, 0x30}, {0, 230, 60, 3, 0x7F},
        {0, 240, 60, 3, 0x7F},       {9, 240, 60, 3, 0x7F},    {0, 250, 60, 3, 0x7F},
        {6, 250, 60, 3, 0x79},       {0, 260, 60, 3, 0x7F},    {6, 260, 60, 3, 0x78},
        {0, 270, 60, 3, 0x7F},       {6, 270, 60, 3, 0x7A},    {0, 280, 60, 3, 0x7F},
        {6, 280, 60, 3, 0x78},       {0, 290, 60, 3, 0x7F},    {6, 290, 60, 3, 0x83, 1},
        {6, 290, 60, 3, 0xF7, 0x22}, {6, 295, 60, 3, 0x08},    {0, 300, 70, 3, 0x7F},
    };
    const std::vector<Row> read = ReadBack();
    EXPECT_EQ(read, back);
    // Written again it gives the same records after the jump of its first
    // marker, but for the byte of the colour stop that did not come back.
    EXPECT_EQ(ToHex(Save(read)),
              ToHex(PatFile("00 0000 0000  00 0064 FFCE  05 000A 0000  05 0032 0000"
                            "04 0032 0000  FE 0003 0007  05 000A FFF6  F9 0030 0000"
                            "03 000A 0000  03 000A 0000  01 000A 0000  06 000A 0000"
                            "01 000A 0000  07 000A 0000  01 000A 0000  83 0001 0000"
                            "F7 0022 0000  08 0005 0000  01 0005 FFF6")));
    // Read again, the first marker is a jump that the file holds.
    std::vector<Row> third = read;
    third[0].code = 0x7F;
    EXPECT_EQ(ReadBack(), third);
}

// The format has no move for a type 4 stitch: it comes back at the point of
// the stitch before it, and every later stitch keeps its step, not its point.
TEST_F(PatRoundTripTest, TypeFourStitchLosesItsMove) {
    EXPECT_EQ(ToHex(Save({{0, 0, 0}, {4, 50, 50, 0, 0xF8, 7}, {0, 60, 50}})),
              ToHex(PatFile("01 0000 0000  F8 0007 0000  01 000A 0000")));
    EXPECT_EQ(ReadBack(),
              (std::vector<Row>{{0, 0, 0, 0, 0x7F}, {4, 0, 0, 0, 0xF8, 7}, {0, 10, 0, 0, 0x7F}}));
}

} // namespace
