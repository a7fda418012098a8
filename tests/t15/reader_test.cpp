#include "tests/t15/t15_fixtures.h"

namespace {

class ReaderTest : public T15Test {};

// Records behind 396 zero bytes, where the reader looks for the first one.
Bytes Tape(const std::string& records) {
    return Concat({Bytes(396, 0), FromHex(records)});
}

const Design kFiveStitches = {{0, 0, 0}, {0, 10, 0}, {0, 10, 1}, {0, 150, 0}, {2, 150, 0}};
const Design kBorer = {{0, 0, 0}, {8, 0, 0}, {0, 5, 0}, {0, 10, 0}, {9, 10, 0}, {0, 20, 0}};

Bytes AtOffset256(std::size_t size) {
    Bytes b(size, 0);
    b[256] = 0xC0;
    return b;
}

TEST_F(ReaderTest, FilesReadBackIntoTheDocumentedStitches) {
    struct Case {
        const char* what;
        Bytes file;    // read as it is, or when empty
        Design design; // written first with the same settings
        Settings settings;
        int result;
        Design expected;
    };
    Design stops = {{1, 0, 0}};
    std::string stopRecords = "C0 00 00 00";
    for (int i = 1; i <= 21; ++i) {
        stops.push_back({2, 0, 0, i % 20});
        stopRecords += " C6 00 00 00";
    }
    stops.push_back({1, 10, 0, 1});
    const Case cases[] = {
        {"one record at offset 256", AtOffset256(261), {}, {}, 1, {{1, 0, 0}}},
        {"no room for a record behind offset 256", AtOffset256(260), {}, {}, 0, {}},
        {"the only 0xC0 in the last four bytes", Tape("C0 0C 00 00"), {}, {}, 0, {}},
        {"a first step away from (0, 0) gets the leading marker",
         Tape("C0 0C 00 00 C0 00 00 00"),
         {},
         {},
         1,
         {{1, 0, 0, 0, 0x7F}, {1, 10, 0}}},
        {"the empty design", {}, {}, {}, 1, {{1, 0, 0}}},
        {"the five-stitch design",
         {},
         kFiveStitches,
         {},
         1,
         {{0, 0, 0}, {0, 10, 0}, {1, 80, 0}, {0, 150, 0}, {2, 150, 0, 1}}},
        {"a borer section, compensated", {}, kBorer, {}, 1, kBorer},
        {"a borer section as the machine moves",
         {},
         kBorer,
         {{L"AUTO_BORER_OFFSET", 0}},
         1,
         {{0, 0, 0},
          {8, 0, 0},
          {1, 0, -100},
          {1, 0, -200},
          {0, 5, -200},
          {0, 10, -200},
          {1, 10, -100},
          {1, 10, 0},
          {9, 10, 0},
          {0, 20, 0}}},
        // Borer sections: one case for each rule that makes a written
        // section read back as it was designed.
        {"borer off leaves jump mode on",
         Tape("C0 00 00 00 C5 00 00 00 C5 00 00 00 C0 0C 00 00"),
         {},
         {},
         1,
         {{1, 0, 0}, {8, 0, 0}, {9, 0, 0}, {1, 10, 0}}},
        {"the compensation stitch takes the x offset off",
         Tape("C0 00 00 00 C5 00 00 00 C8 0C 00 00"),
         {},
         {{L"BORER_OFFSET_X", 10}, {L"BORER_OFFSET_Y", 0}},
         1,
         {{1, 0, 0}, {8, 0, 0}, {0, 0, 0}, {0, 10, 0}}},
        {"jumps that jump mode off ends are holes where the frame stands less the offset",
         Tape("C0 00 00 00 C5 00 00 00 C0 00 10 10 C0 0D 00 00 C8 00 00 00 "
              "C8 00 00 00 C0 0C 00 00 C8 00 00 00"),
         {},
         {{L"BORER_OFFSET_Y", 100}},
         1,
         {{1, 0, 0}, {8, 0, 0}, {0, 5, 0}, {0, 15, 0}}},
        {"borer off behind jumps moves to the frame without a stitch of its own",
         Tape("C0 00 00 00 C5 00 00 00 C0 0C 00 00 C5 00 00 00"),
         {},
         {},
         1,
         {{1, 0, 0}, {8, 0, 0}, {9, 10, 0}}},
        {"a stop inside a compensated borer section is a needle point",
         Tape("C0 00 00 00 C5 00 00 00 C6 00 00 00 C8 00 00 00 C0 0C 00 00"),
         {},
         {},
         1,
         {{1, 0, 0}, {8, 0, 0}, {2, 0, 200, 1}, {0, 0, 200, 1}, {0, 10, 200, 1}}},
        {"without a lead-in the first record is the section's switch",
         {},
         {{8, 0, 0}, {0, 5, 0}, {0, 10, 0}, {9, 10, 0}, {0, 20, 0}},
         {{L"NUMBER_OF_EMPTY_HEADER_STITCHES", 1}},
         1,
         {{8, 0, 0}, {0, 5, 0}, {0, 10, 0}, {9, 10, 0}, {0, 20, 0}}},
        {"a design ending in a stop keeps it",
         {},
         {{0, 0, 0}, {0, 10, 0}, {2, 10, 0}},
         {},
         1,
         {{0, 0, 0}, {0, 10, 0}, {2, 10, 0, 1}}},
        {"stop colours run 1 to 19, then 0", Tape(stopRecords + " C0 0C 00 00"), {}, {}, 1, stops},
        {"C8 with a step toggles jump mode and keeps the stitch",
         Tape("C0 00 00 00 C8 0C 00 00 C8 0C 00 00"),
         {},
         {},
         1,
         {{1, 0, 0}, {0, 10, 0}, {1, 20, 0}}},
        {"command bits 4 to 7 are ignored: 0x48 is code 1",
         Tape("C0 00 00 00 48 0C 00 00 C0 0C 00 00"),
         {},
         {},
         1,
         {{1, 0, 0}, {0, 10, 0}, {0, 20, 0}}},
        {"0x05 is code 10, borer on",
         Tape("C0 00 00 00 05 00 00 00 C0 00 00 00"),
         {},
         {},
         1,
         {{1, 0, 0}, {8, 0, 0}}},
        {"coordinate bits 6 and 7 are ignored, code 111 reads as 0",
         Tape("C0 00 00 00 C0 CC C0 C0 C0 3F 3F 3F"),
         {},
         {},
         1,
         {{1, 0, 0}, {1, 10, 0}}},
        {"records behind the end record still count",
         Tape("C0 00 00 00 D0 00 00 00 00 00 00 00 C0 0C 00 00"),
         {},
         {},
         1,
         {{1, 0, 0}, {1, 10, 0}}},
        {"a last partial record is ignored",
         Tape("C0 00 00 00 C0 0C 00 00 C0 0C 00"),
         {},
         {},
         1,
         {{1, 0, 0}, {1, 10, 0}}},
    };
    for (const Case& c : cases) {
        const Bytes file = c.file.empty() ? Write(c.design, c.settings) : c.file;
        Design got;
        EXPECT_EQ(Read(file, got, c.settings), c.result) << c.what;
        EXPECT_EQ(got, c.expected) << c.what;
    }
}

} // namespace
