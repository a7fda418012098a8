#include "schiffli/exp/exp_reader.h"
#include "schiffli/exp/exp_writer.h"

#include "tests/dst/dst_test_designs.h"
#include "tests/support/test_files.h"

#include <gtest/gtest.h>

namespace {

using Stitches = std::vector<DstTestStitch>;

Stitches Decoded(const Bytes& file) {
    TevXArray<TevStitch> stitches;
    Failure error;
    EXPECT_TRUE(DecodeExp(file.data(), file.size(), stitches, error)) << error.text;
    return Listed(stitches);
}

// Files laid out by hand from the format's descriptions: pairs of signed
// bytes, x then y with y up; 0x80 on x escapes a command in y and a pair
// for its move.
TEST(ExpCodec, ReadsFilesAsTheDescriptionsLayThemOut) {
    const struct {
        const char* what;
        const char* hex;
        Stitches expected;
    } cases[] = {
        {"plain stitches, no escape at all",
         "00 7F  00 7F  7F 00  81 FF",
         {{0, 0, -127, 0}, {0, 0, -254, 0}, {0, 127, -254, 0}, {0, 0, -253, 0}}},
        {"a two-coloured rectangle: jumps by 80 02, a colour change by 80 01",
         "00 7F  7F 00  80 02 7F 00  7F 00  80 01 00 81  81 00  80 04 81 00  00 00",
         {{0, 0, -127, 0},
          {0, 127, -127, 0},
          {1, 254, -127, 0},
          {0, 381, -127, 0},
          {2, 381, 0, 1},
          {0, 254, 0, 1},
          {1, 127, 0, 1},
          {0, 127, 0, 1}}},
        {"an escape run: three jumps, then the stitch where they land",
         "0A 00  80 04 14 14  80 04 14 14  80 04 14 14  00 00",
         {{0, 10, 0, 0}, {1, 30, -20, 0}, {1, 50, -40, 0}, {1, 70, -60, 0}, {0, 70, -60, 0}}},
        {"80 80 ends the records; what follows is not read",
         "05 05  80 80  05 05",
         {{0, 5, -5, 0}}},
        {"codes no writer uses: odd a colour change, even a stop",
         "01 01  80 03 00 00  80 06 01 00",
         {{0, 1, -1, 0}, {2, 1, -1, 1}, {3, 2, -1, 1}}},
        {"a last byte without its pair is left", "02 03  7F", {{0, 2, -3, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Decoded(FromHex(c.hex)), c.expected);
    }
}

TEST(ExpCodec, RefusesWhatHoldsNoDesignNamingTheOffset) {
    Bytes far;
    for (int i = 0; i < 300; ++i)
        far.insert(far.end(), {0x7F, 0x00});
    const struct {
        Bytes file;
        const char* error;
    } cases[] = {
        {{}, "no stitch records at offset 0"},
        {FromHex("80 80"), "no stitch records at offset 0"},
        {far, "the record at offset 516 moves beyond the design's coordinate range"},
    };
    for (const auto& c : cases) {
        TevXArray<TevStitch> stitches;
        Failure error;
        EXPECT_FALSE(DecodeExp(c.file.data(), c.file.size(), stitches, error));
        EXPECT_EQ(error.text, c.error);
        EXPECT_EQ(error.kind, FailureKind::Damaged);
        EXPECT_EQ(stitches.length(), 0);
    }
}

TEST(ExpCodec, WritesASmallDesignByteExact) {
    const TevXArray<TevStitch> design = MakeDesign({{0, 0, 0, 0},
                                                    {0, 10, -20, 0},
                                                    {1, 10, -20, 0}, // a jump on the spot stays
                                                    {2, 15, -20, 1},
                                                    {0, 215, -20, 1}, // longer than a pair
                                                    {8, 215, 0, 1},
                                                    {3, 215, 0, 1}});
    EXPECT_EQ(ToHex(EncodeExp(design)),
              ToHex(FromHex("00 00  0A 14  80 04 00 00  80 04 05 00  80 01 00 00"
                            "80 04 64 00  64 00  80 04 00 EC  80 01 00 00")));
    EXPECT_EQ(ToHex(EncodeExp(design, true)),
              ToHex(FromHex("00 00  0A 14  80 04 00 00  80 04 05 00  80 01 00 00"
                            "64 00  64 00  80 04 00 EC  80 01 00 00")));
}

// Every needle point written is read back at its place, over the whole
// design range.
TEST(ExpCodec, RoundTripKeepsEveryStitchInPlace) {
    for (unsigned seed = 1; seed <= 10; ++seed) {
        const TevXArray<TevStitch> design = RandomDesign(seed, 400, {0, 0, 0, 1, 2});
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        ExpectOrdinaryStitchesKept(design, Decoded(EncodeExp(design)));
    }
}

} // namespace
