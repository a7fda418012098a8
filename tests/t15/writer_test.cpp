#include "schiffli/codec/byte_sink.h"
#include "schiffli/platform/mem_file.h"
#include "schiffli/t15/t15_layout.h"
#include "schiffli/t15/t15_reader.h"
#include "schiffli/t15/t15_writer.h"
#include "tests/t15/t15_fixtures.h"

#include <cstdlib>

namespace {

class WriterTest : public T15Test {};

const Bytes kEmpty = FromHex("C0 00 00 00");
const Bytes kEnd = FromHex("D0 00 00 00");

TEST_F(WriterTest, FiveStitchDesignIsWrittenByteForByte) {
    const Bytes expected = Concat({
        Header(145),
        Repeat(kEmpty, 99),
        FromHex("C0 00 00 00  C8 00 00 00  CA 00 00 00"), // first stitch, then needles after
        FromHex("C0 0C 00 00"),                           // (10, 0); (10, 1) is too short
        FromHex("CA 00 00 00  C8 00 00 00  C0 20 01 00  C0 20 01 00  C8 00 00 00  CA 00 00 00"),
        FromHex("CA 00 00 00  C8 00 00 00  C6 00 00 00"),
        Repeat(kEmpty, 20),
        FromHex("C6 00 00 00"),
        Repeat(kEmpty, 200),
        kEnd,
        Bytes(8, 0),
    });
    const Bytes file = Write({{0, 0, 0}, {0, 10, 0}, {0, 10, 1}, {0, 150, 0}, {2, 150, 0}});
    EXPECT_EQ(file.size(), 1740u);
    EXPECT_EQ(ToHex(file), ToHex(expected));
}

TEST_F(WriterTest, BorerSectionIsWrittenByteForByte) {
    const Bytes expected = Concat({
        Header(140),
        Repeat(kEmpty, 99),
        FromHex("C0 00 00 00  C8 00 00 00  CA 00 00 00"),
        FromHex("C5 00 00 00  CA 00 00 00  C0 00 10 10  C0 00 10 10"), // borer on, offset out
        FromHex("C0 0D 00 00  C8 00 00 00"),                           // (5, 0), stitching
        FromHex("C0 0D 00 00"),                                        // (10, 0)
        FromHex("C8 00 00 00  C0 00 28 28  C0 00 28 28"),              // offset back
        FromHex("C5 00 00 00  CA 00 00 00"),                           // borer off
        FromHex("C0 0C 00 00  C8 00 00 00"),                           // (20, 0)
        FromHex("CA 00 00 00  C8 00 00 00  C6 00 00 00"),
        Repeat(kEmpty, 200),
        kEnd,
        Bytes(4, 0),
    });
    const Bytes file = Write({{0, 0, 0}, {8, 0, 0}, {0, 5, 0}, {0, 10, 0}, {9, 10, 0}, {0, 20, 0}});
    EXPECT_EQ(file.size(), 1680u);
    EXPECT_EQ(ToHex(file), ToHex(expected));
}

// Each design's records after the lead-in, up to the closing stop.
TEST_F(WriterTest, StitchTypesDriveTheMachineStates) {
    struct Case {
        const char* what;
        Design design;
        std::string records;
    };
    const std::string afterStop = " " + ToHex(Repeat(kEmpty, 20)) + " ";
    const Case cases[] = {
        {"a jump with both states on needs no state records",
         {{1, 300, 0}},
         "C0 02 02 00 C0 02 02 00 C0 02 02 00 C6 00 00 00"},
        {"the first stitch is written even at (0, 0)",
         {{0, 0, 0}},
         "C0 00 00 00 C8 00 00 00 CA 00 00 00 CA 00 00 00 C8 00 00 00 C6 00 00 00"},
        {"a jump from stitching switches both states on first",
         {{0, 0, 0}, {1, 0, 10}},
         "C0 00 00 00 C8 00 00 00 CA 00 00 00 CA 00 00 00 C8 00 00 00 C0 00 18 06 "
         "C6 00 00 00"},
        {"a stitch behind a jump switches both off",
         {{1, 10, 0}, {0, 20, 0}},
         "C0 0C 00 00 C0 0C 00 00 C8 00 00 00 CA 00 00 00 CA 00 00 00 C8 00 00 00 "
         "C6 00 00 00"},
        {"stitches in a row need no state records",
         {{0, 10, 0}, {0, 20, 0}, {0, 30, 0}},
         "C0 0C 00 00 C8 00 00 00 CA 00 00 00 C0 0C 00 00 C0 0C 00 00 "
         "CA 00 00 00 C8 00 00 00 C6 00 00 00"},
        {"stop types 3 and 6 end in code 6 and get the empty run",
         {{3, 1, 0}, {6, 1, 0}},
         "C6 01 00 00" + afterStop + "C6 00 00 00" + afterStop + "C6 00 00 00"},
        {"an unknown type is a plain move, never dropped",
         {{0, 0, 0}, {4, 0, 0}, {7, 1, 0}},
         "C0 00 00 00 C8 00 00 00 CA 00 00 00 C0 00 00 00 C0 01 00 00 "
         "CA 00 00 00 C8 00 00 00 C6 00 00 00"},
        {"a design ending inside a borer section gets no offset back",
         {{8, 0, 0}, {0, 5, 0}},
         "C5 00 00 00 C0 00 10 10 C0 00 10 10 C0 0D 00 00 C8 00 00 00 C8 00 00 00 "
         "C6 00 00 00"},
        {"a second borer-on writes another code 10 and offset run",
         {{8, 0, 0}, {8, 0, 0}},
         "C5 00 00 00 C0 00 10 10 C0 00 10 10 C5 00 00 00 C0 00 10 10 C0 00 10 10 "
         "C6 00 00 00"},
        {"a borer-off without borer-on still goes the offset back",
         {{9, 0, 0}},
         "C0 00 28 28 C0 00 28 28 C5 00 00 00 CA 00 00 00 CA 00 00 00 C6 00 00 00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Body(Write(c.design)), ToHex(FromHex(c.records))) << c.what;
}

TEST_F(WriterTest, SettingsTakeEffect) {
    struct Case {
        const char* what;
        Settings settings;
        Design design;
        std::string records;
    };
    const Case cases[] = {
        {"two empty records after a stop",
         {{L"NUMBER_OF_EMPTY_STITCHES_AFTER_STOP", 2}},
         {{2, 0, 0}},
         "C6 00 00 00 C0 00 00 00 C0 00 00 00 C6 00 00 00"},
        {"none at a negative count",
         {{L"NUMBER_OF_EMPTY_STITCHES_AFTER_STOP", -3}},
         {{2, 0, 0}},
         "C6 00 00 00 C6 00 00 00"},
        {"a stitch of exactly the minimum is dropped, the next measured from before it",
         {{L"MIN_STITCH", 5}},
         {{0, 0, 0}, {0, 3, 4}, {0, 7, 8}},
         "C0 00 00 00 C8 00 00 00 CA 00 00 00 C0 08 30 06 CA 00 00 00 C8 00 00 00 C6 00 00 00"},
        {"the stitch where a jump lands is kept at the jump's end; the next short one is not",
         {{L"MIN_STITCH", 5}},
         {{1, 100, 0}, {0, 100, 0}, {0, 103, 0}},
         "C0 02 02 00 C0 00 00 00 C8 00 00 00 CA 00 00 00 CA 00 00 00 C8 00 00 00 C6 00 00 00"},
        {"a stitch slightly longer than the minimum is kept",
         {},
         {{1, 0, 0}, {0, 1, 1}},
         "C0 00 00 00 C0 01 30 00 C8 00 00 00 CA 00 00 00 CA 00 00 00 C8 00 00 00 C6 00 00 00"},
        {"a negative minimum keeps even stitches of no length",
         {{L"MIN_STITCH", -1}},
         {{1, 0, 0}, {0, 0, 0}},
         "C0 00 00 00 C0 00 00 00 C8 00 00 00 CA 00 00 00 CA 00 00 00 C8 00 00 00 C6 00 00 00"},
        {"a shorter maximum step",
         {{L"MAX_STITCH", 50}},
         {{1, 100, 0}},
         "C0 01 01 00 C0 01 01 00 C6 00 00 00"},
        {"the borer offset out and back",
         {{L"BORER_OFFSET_X", 10}, {L"BORER_OFFSET_Y", -30}},
         {{8, 0, 0}, {9, 0, 0}},
         "C5 00 00 00 C0 0C 28 34 C0 33 10 0B C5 00 00 00 CA 00 00 00 CA 00 00 00 C6 00 00 00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Body(Write(c.design, c.settings)), ToHex(FromHex(c.records))) << c.what;
}

// Far-apart points are reached the short way: the move from x = -20000 to
// 20000 is +40000 in steps, not a 16-bit wrap to -25536.
TEST_F(WriterTest, FarApartPointsAreReachedTheShortWay) {
    const Bytes file = Write({{1, -20000, 0}, {1, 20000, 0}});
    const std::size_t first = 396 + 4 * 99;
    const std::size_t closingStop = file.size() - 8 - 4 - 800 - 4;
    ASSERT_EQ(ToHex(Bytes(file.begin() + long(closingStop), file.begin() + long(closingStop + 4))),
              "C6 00 00 00");
    long out = 0, back = 0;
    for (std::size_t at = first; at < closingStop; at += 4) {
        ASSERT_EQ(file[at], 0xC0) << at;
        const T15Step s = T15DecodeStep(file[at + 1], file[at + 2], file[at + 3]);
        ASSERT_TRUE(std::abs(s.x) <= 120 && s.x != 0 && s.y == 0) << at;
        (s.x < 0 ? out : back) += s.x;
    }
    EXPECT_EQ(out, -20000);
    EXPECT_EQ(back, 40000);
}

// Every step the machine takes in one goes down as one plain record that
// decodes to it, out from the origin and back.
TEST_F(WriterTest, EverySingleStepIsOneRecord) {
    Design design = {{0, 0, 0}};
    for (int dx = -120; dx <= 120; ++dx)
        for (int dy = -120; dy <= 120; ++dy) {
            design.push_back({0, dx, dy});
            design.push_back({0, 0, 0});
        }
    const Bytes file = Write(design, {{L"MIN_STITCH", -1}});
    // After the lead-in, the first stitch and the needles set after it.
    std::size_t at = 396 + 4 * 99 + 4 * 3;
    for (std::size_t i = 1; i < design.size(); ++i, at += 4) {
        ASSERT_EQ(file[at], 0xC0) << i;
        const T15Step s = T15DecodeStep(file[at + 1], file[at + 2], file[at + 3]);
        ASSERT_EQ(s.x, design[i].x - design[i - 1].x) << i;
        ASSERT_EQ(s.y, design[i - 1].y - design[i].y) << i;
    }
    EXPECT_EQ(ToHex(Bytes(file.begin() + long(at), file.begin() + long(at + 12))),
              "CA 00 00 00 C8 00 00 00 C6 00 00 00");
}

// The design a T15 file written with longStitch reads back as.
Design ThroughT15(const Design& design, LongStitch longStitch) {
    const T15Settings settings;
    CMemFile mem;
    MemFileSink out(mem);
    EncodeT15(out, ToList(design), settings, longStitch);
    out.Finish();
    TevXArray<TevStitch> back;
    DecodeFailure failure;
    EXPECT_EQ(DecodeT15(mem.Data(), mem.GetLength(), back, settings, failure), 1);
    return FromList(back);
}

// Split stitches a long stitch in its steps, where the needle would go down
// once at its end; the steps are those travel takes.
TEST_F(WriterTest, SplitLongStitchesAreStitchedInTheirSteps) {
    const struct {
        const char* what;
        Design design;
        Design back;
    } cases[] = {
        {"between stitches",
         {{0, 0, 0}, {0, 250, -100}, {0, 260, -100}},
         {{0, 0, 0}, {0, 83, -33}, {0, 167, -67}, {0, 250, -100}, {0, 260, -100}}},
        {"behind a jump, the first step still the move there",
         {{0, 0, 0}, {1, 10, 0}, {0, 260, 0}},
         {{0, 0, 0}, {1, 10, 0}, {0, 93, 0}, {0, 177, 0}, {0, 260, 0}}},
        {"a short stitch as ever", {{0, 0, 0}, {0, 120, 120}}, {{0, 0, 0}, {0, 120, 120}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ThroughT15(c.design, LongStitch::Split), c.back) << c.what;
    // A jump and a stop keep their one needle point, and a borer section
    // travels: its holes are where the borer goes down.
    const Design travelling[] = {
        {{0, 0, 0}, {1, 300, 0}, {0, 310, 0}},
        {{0, 0, 0}, {2, 300, 0}, {0, 310, 0}},
        {{0, 0, 0}, {8, 0, 0}, {0, 250, 0}, {0, 260, 0}, {9, 260, 0}, {0, 270, 0}},
    };
    for (const Design& design : travelling)
        EXPECT_EQ(ThroughT15(design, LongStitch::Split), ThroughT15(design, LongStitch::Travel));
}

} // namespace
