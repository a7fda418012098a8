#include "schiffli/core/saurer_file.h"
#include "schiffli/pat/pat_reader.h"
#include "tests/pat/pat_fixtures.h"
#include "tests/support/test_files.h"

#include <random>

namespace {

class PatReaderTest : public TempDirTest {
protected:
    // Reads the bytes as a file; the list starts with a stitch that Read must drop.
    int Read(CSaurerFile& f, const Bytes& bytes, std::vector<Row>& rows) {
        WriteBytes(Path("a.pat"), bytes);
        auto list = ListOf({{0, 99, 99}});
        const int result = f.Read(WPath("a.pat").c_str(), list);
        rows = RowsOf(list);
        return result;
    }
    std::vector<Row> Rows(CSaurerFile& f, const std::string& body) {
        std::vector<Row> rows;
        const int result = Read(f, PatFile(body), rows);
        EXPECT_EQ(result, rows.empty() ? 0 : 1);
        return rows;
    }
    std::vector<Row> Rows(const std::string& body) {
        CSaurerFile f;
        return Rows(f, body);
    }
};

struct ReaderCase {
    const char* name;
    const char* body;
    std::vector<Row> stitches;
};

// Rows: type, x, y, colour, record code, arg1, arg2.
const ReaderCase kReaderCases[] = {
    {"first vector starts with a jump marker",
     "01 000A 0005",
     {{1, 0, 0, 0, 0x00}, {0, 10, -5, 0, 0x7F}}},
    {"first vector without a move has no marker", "01 0000 0000", {{0, 0, 0, 0, 0x7F}}},
    {"command first, then no marker",
     "83 0102 0000  01 0001 0000",
     {{6, 0, 0, 0, 0x83, 258}, {0, 1, 0, 0, 0x7F}}},
    {"vector codes",
     "00 0005 0003  04 0001 0000  05 0001 0000  08 0001 0000  09 0001 0000  7F 0001 0000",
     {{1, 0, 0, 0, 0x00},
      {1, 5, -3, 0, 0x7F},
      {0, 6, -3, 0, 0x7F},
      {0, 7, -3, 0, 0x7F},
      {6, 8, -3, 0, 0x08},
      {0, 9, -3, 0, 0x7F},
      {0, 10, -3, 0, 0x7F}}},
    {"borer section with the default parameter",
     "01 000A 0000  02 0001 0000  02 0001 0000  01 0001 0000",
     {{1, 0, 0, 0, 0x00},
      {0, 10, 0, 0, 0x7F},
      {8, 10, 0, 0, 0x02, 24},
      {0, 11, 0, 0, 0x7F},
      {0, 12, 0, 0, 0x7F},
      {9, 12, 0, 0, 0x7F},
      {0, 13, 0, 0, 0x7F}}},
    {"the borer code may change inside a section",
     "01 0000 0000  03 0001 0000  02 0001 0000",
     {{0, 0, 0, 0, 0x7F}, {8, 0, 0, 0, 0x03, 24}, {0, 1, 0, 0, 0x7F}, {0, 2, 0, 0, 0x7F}}},
    {"section 6 opens before section 7 closes",
     "07 0001 0000  06 0001 0000  06 0001 0000  01 0001 0000",
     {{1, 0, 0, 0, 0x00},
      {6, 0, 0, 0, 0x7A},
      {0, 1, 0, 0, 0x7F},
      {6, 1, 0, 0, 0x79},
      {6, 1, 0, 0, 0x78},
      {0, 2, 0, 0, 0x7F},
      {0, 3, 0, 0, 0x7F},
      {6, 3, 0, 0, 0x78},
      {0, 4, 0, 0, 0x7F}}},
    {"one vector closes the borer and both sections in turn",
     "02 0000 0000  06 0000 0000  00 0001 0000",
     {{8, 0, 0, 0, 0x02, 24},
      {0, 0, 0, 0, 0x7F},
      {6, 0, 0, 0, 0x79},
      {9, 0, 0, 0, 0x7F},
      {0, 0, 0, 0, 0x7F},
      {6, 0, 0, 0, 0x78},
      {1, 1, 0, 0, 0x7F}}},
    {"colour change limited to 19, colours every later stitch",
     "FE 0019 1207  02 0001 0000",
     {{2, 0, 0, 19, 0xFE, 25, 7}, {8, 0, 0, 19, 0x02, 24}, {0, 1, 0, 19, 0x7F}}},
    {"negative colour is not limited", "FE FFFE 0000", {{2, 0, 0, 0xFE, 0xFE, -2}}},
    {"borer parameter goes to later borer markers only",
     "F9 0130 0000  01 0000 0000  03 0001 0000",
     {{0, 0, 0, 0, 0x7F}, {8, 0, 0, 0, 0x03, 0x30}, {0, 1, 0, 0, 0x7F}}},
    {"commands F7 and F8",
     "F7 1234 5678  F8 1234 5678",
     {{6, 0, 0, 0, 0xF7, 0x34}, {4, 0, 0, 0, 0xF8, 0x1234}}},
    {"commands stand at the last point",
     "01 0003 0004  83 0001 0000",
     {{1, 0, 0, 0, 0x00}, {0, 3, -4, 0, 0x7F}, {6, 3, -4, 0, 0x83, 1}}},
    {"steps add up in 16 bits",
     "01 8AD0 0000  01 EA60 0000  01 0000 8000",
     {{1, 0, 0, 0, 0x00},
      {0, -30000, 0, 0, 0x7F},
      {0, 30000, 0, 0, 0x7F},
      {0, 30000, -32768, 0, 0x7F}}},
};

TEST_F(PatReaderTest, RecordsBecomeStitchesAndMarkers) {
    for (const ReaderCase& c : kReaderCases)
        EXPECT_EQ(Rows(c.body), c.stitches) << c.name;
}

TEST_F(PatReaderTest, FilesWithoutStitchesGiveZeroAndAnEmptyList) {
    const char* cases[] = {
        "",                                                       // header and trailer only
        "80 0000 0000  84 0102 0304  F0 FFFF FFFF  FF 0000 0000", // unknown commands
        "F9 0040 0000  81 0000 0000  86 0000 0001  82 0001 0000", // a parameter only
    };
    for (const char* body : cases) {
        std::vector<Row> rows;
        CSaurerFile f;
        EXPECT_EQ(Read(f, PatFile(body), rows), 0) << body;
        EXPECT_TRUE(rows.empty()) << body;
    }
}

TEST_F(PatReaderTest, ShortFilesAndPartialRecords) {
    const Bytes vector = FromHex("01 0001 0000");
    std::vector<Row> rows;
    CSaurerFile f;
    for (std::size_t n = 0; n <= 5; ++n) {
        EXPECT_EQ(Read(f, Bytes(vector.begin(), vector.begin() + long(n)), rows), 0) << n;
        EXPECT_TRUE(rows.empty()) << n;
    }
    // 23 bytes are four records; the three bytes after them are not read.
    const Bytes four = Concat({Repeat(vector, 4), FromHex("01 0001")});
    ASSERT_EQ(four.size(), 23u);
    EXPECT_EQ(Read(f, four, rows), 1);
    EXPECT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows.back(), (Row{0, 4, 0, 0, 0x7F}));
    EXPECT_EQ(Read(f, Concat({vector, FromHex("01")}), rows), 1);
    EXPECT_EQ(rows.size(), 2u);
}

TEST_F(PatReaderTest, MissingFileGivesZero) {
    CSaurerFile f;
    TevXArray<TevStitch> list;
    EXPECT_EQ(f.Read(WPath("none.pat").c_str(), list), 0);
    EXPECT_EQ(list.length(), 0);
}

TEST_F(PatReaderTest, RandomBytesNeverBreakTheReader) {
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> byte(0, 255), size(0, 400);
    CSaurerFile f;
    for (int i = 0; i < 300; ++i) {
        Bytes bytes(static_cast<std::size_t>(size(rng)));
        for (auto& b : bytes)
            b = static_cast<unsigned char>(byte(rng));
        std::vector<Row> rows;
        const int result = Read(f, bytes, rows);
        EXPECT_EQ(result, rows.empty() ? 0 : 1);
        // Each record adds at most a stitch and three markers.
        EXPECT_LE(rows.size(), bytes.size() / 5 * 4);
    }
}

TEST_F(PatReaderTest, BorerParameterCarriesOverColourDoesNot) {
    CSaurerFile f;
    Rows(f, "F9 0040 0000  FE 0005 0000  07 0001 0000  02 0001 0000");
    // Sections and colour start afresh; the parameter stays.
    EXPECT_EQ(Rows(f, "02 0000 0000"),
              (std::vector<Row>{{8, 0, 0, 0, 0x02, 0x40}, {0, 0, 0, 0, 0x7F}}));
    CSaurerFile other;
    EXPECT_EQ(Rows(other, "02 0000 0000"),
              (std::vector<Row>{{8, 0, 0, 0, 0x02, 24}, {0, 0, 0, 0, 0x7F}}));
}

// The decoder takes the parameter a file starts with and hands on the one
// it leaves, for the converter to keep.
TEST_F(PatReaderTest, TheDecoderHandsTheBorerParameterOn) {
    unsigned char param = PatReaderState().borerParam;
    EXPECT_EQ(param, 24);
    const Bytes bytes = PatFile("F9 0040 0000  FE 0005 0000  07 0001 0000  02 0001 0000");
    TevXArray<TevStitch> list;
    DecodeFailure failure;
    ASSERT_EQ(DecodePat(bytes.data(), bytes.size(), list, param, failure), 1);
    EXPECT_EQ(param, 0x40);
}

} // namespace
