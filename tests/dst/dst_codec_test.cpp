#include "schiffli/dst/dst_header.h"
#include "schiffli/dst/dst_reader.h"
#include "schiffli/dst/dst_writer.h"

#include "tests/dst/dst_test_designs.h"
#include "tests/support/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

std::vector<DstTestStitch> Decoded(const Bytes& file, std::string* label = nullptr) {
    DstDesign design;
    Failure error;
    EXPECT_TRUE(DecodeDst(file.data(), file.size(), design, error)) << error.text;
    if (label)
        *label = design.label;
    return Listed(design.stitches);
}

Bytes Records(const Bytes& file) {
    return Bytes(file.begin() + kDstHeaderSize, file.end());
}

TevXArray<TevStitch> SmallDesign() {
    return MakeDesign({{0, 0, 0, 0},
                       {0, 10, 0, 0},
                       {1, 10, 20, 0},
                       {2, 10, 20, 0},
                       {0, 250, 20, 0}, // longer than a record: two steps of 120
                       {8, 250, 20, 0}, // borer markers: moves only
                       {0, 250, 25, 0},
                       {9, 260, 25, 0}});
}

TEST(DstCodec, WritesASmallDesignByteExact) {
    const Bytes file = EncodeDst(SmallDesign(), "fixture");
    const std::string header(file.begin(), file.begin() + kDstHeaderSize);
    const std::string fields =
        "LA:fixture         \rST:      9\rCO:  1\r+X:  260\r-X:    0\r+Y:    0\r-Y:   25\r"
        "AX:+  260\rAY:-   25\rMX:+    0\rMY:+    0\rPD:******\r\x1a";
    EXPECT_EQ(header, fields + std::string(kDstHeaderSize - fields.size(), ' '));
    // The long stitch travels by a jump and stitches once, at its end.
    EXPECT_EQ(ToHex(Records(file)), ToHex(FromHex("00 00 03  05 00 03  A0 50 83  00 00 C3"
                                                  "04 05 87  04 05 07  90 80 03  05 00 83"
                                                  "00 00 F3")));

    std::string label;
    const std::vector<DstTestStitch> expected = {{0, 0, 0, 0},    {0, 10, 0, 0},   {1, 10, 20, 0},
                                                 {2, 10, 20, 1},  {1, 130, 20, 1}, {0, 250, 20, 1},
                                                 {0, 250, 25, 1}, {1, 260, 25, 1}};
    EXPECT_EQ(Decoded(file, &label), expected);
    EXPECT_EQ(label, "fixture");
}

TEST(DstCodec, SplitLongStitchesAreStitchedAllTheWay) {
    const Bytes file = EncodeDst(SmallDesign(), "fixture", LongStitch::Split);
    EXPECT_EQ(ToHex(Records(file)), ToHex(FromHex("00 00 03  05 00 03  A0 50 83  00 00 C3"
                                                  "04 05 07  04 05 07  90 80 03  05 00 83"
                                                  "00 00 F3")));
    EXPECT_EQ(Decoded(file)[4], (DstTestStitch{0, 130, 20, 1}));
}

struct TypeCase {
    int type;
    std::vector<DstTestStitch> away; // the stitch at (5, -7), after one at (0, 0)
    std::vector<DstTestStitch> here; // the stitch at (0, 0) again
};

// What each stitch type comes back as. Stops become colour changes reached
// by a jump; borer markers leave only their move; the rest stitch.
const TypeCase kTypeCases[] = {
    {0, {{0, 5, -7, 0}}, {{0, 0, 0, 0}}},
    {1, {{1, 5, -7, 0}}, {{1, 0, 0, 0}}},
    {2, {{1, 5, -7, 0}, {2, 5, -7, 1}}, {{2, 0, 0, 1}}},
    {3, {{1, 5, -7, 0}, {2, 5, -7, 1}}, {{2, 0, 0, 1}}},
    {4, {{0, 5, -7, 0}}, {{0, 0, 0, 0}}},
    {5, {{0, 5, -7, 0}}, {{0, 0, 0, 0}}},
    {6, {{0, 5, -7, 0}}, {{0, 0, 0, 0}}},
    {7, {{0, 5, -7, 0}}, {{0, 0, 0, 0}}},
    {8, {{1, 5, -7, 0}}, {}},
    {9, {{1, 5, -7, 0}}, {}},
    {10, {{0, 5, -7, 0}}, {{0, 0, 0, 0}}},
    {255, {{0, 5, -7, 0}}, {{0, 0, 0, 0}}},
};

TEST(DstCodec, EachStitchTypeComesBackAsItsNearestDstKind) {
    for (const TypeCase& c : kTypeCases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type);
        std::vector<DstTestStitch> away = {{0, 0, 0, 0}}, here = away;
        away.insert(away.end(), c.away.begin(), c.away.end());
        here.insert(here.end(), c.here.begin(), c.here.end());
        EXPECT_EQ(Decoded(EncodeDst(MakeDesign({{0, 0, 0, 0}, {c.type, 5, -7, 3}}), "")), away);
        EXPECT_EQ(Decoded(EncodeDst(MakeDesign({{0, 0, 0, 0}, {c.type, 0, 0, 3}}), "")), here);
    }
}

TEST(DstCodec, LongMovesAreCutIntoTheFewestEqualSteps) {
    // From (0, 0) to a corner of the design range, then to the opposite one:
    // 32768 in 271 steps, then 65535 in 542, none longer than 121. The stitch
    // travels by jumps but for its last step, unless split.
    for (const LongStitch mode : {LongStitch::Travel, LongStitch::Split}) {
        const std::vector<DstTestStitch> got = Decoded(
            EncodeDst(MakeDesign({{1, -32768, 32767, 0}, {0, 32767, -32768, 0}}), "", mode));
        ASSERT_EQ(got.size(), 271u + 542u);
        EXPECT_EQ(got[270], (DstTestStitch{1, -32768, 32767, 0}));
        EXPECT_EQ(got.back(), (DstTestStitch{0, 32767, -32768, 0}));
        for (std::size_t i = 271; i < got.size(); ++i) {
            const int dx = got[i].x - got[i - 1].x, dy = got[i].y - got[i - 1].y;
            EXPECT_TRUE(dx == 120 || dx == 121) << dx;
            EXPECT_EQ(dx, -dy);
            const bool last = i + 1 == got.size();
            EXPECT_EQ(got[i].type, mode == LongStitch::Split || last ? 0 : 1) << i;
        }
    }
}

// Each stitch of the design is reached in order; what lies between two of
// them is the cut of one move: equal steps (within one unit) of the kind the
// stitch's type moves by, and no more of them than needed; a stitch travels
// by jumps and stitches at its end only.
void ExpectEveryNeedlePositionKept(const TevXArray<TevStitch>& design,
                                   const std::vector<DstTestStitch>& got) {
    std::size_t j = 0;
    int px = 0, py = 0;
    for (const DstTestStitch& s : Listed(design)) {
        const bool stop = s.type == 2 || s.type == 3, borer = s.type == 8 || s.type == 9;
        const int moveType = s.type == 1 || stop || borer ? 1 : 0;
        const int longest = std::max(std::abs(s.x - px), std::abs(s.y - py));
        const int steps = longest == 0 ? ((stop || borer) ? 0 : 1) : (longest + 120) / 121;
        int minX = 1 << 30, maxX = -minX, minY = minX, maxY = maxX;
        for (int k = 0; k < steps; ++k, ++j) {
            ASSERT_LT(j, got.size());
            const int dx = got[j].x - px, dy = got[j].y - py;
            minX = std::min(minX, dx), maxX = std::max(maxX, dx);
            minY = std::min(minY, dy), maxY = std::max(maxY, dy);
            EXPECT_EQ(got[j].type, k + 1 < steps ? 1 : moveType) << "at " << j;
            px = got[j].x, py = got[j].y;
        }
        if (steps > 0) {
            EXPECT_LE(maxX - minX, 1) << "at " << j;
            EXPECT_LE(maxY - minY, 1) << "at " << j;
        }
        if (stop) {
            ASSERT_LT(j, got.size());
            EXPECT_EQ(got[j].type, 2);
            ++j;
        }
        EXPECT_EQ(px, s.x) << "stitch before " << j;
        EXPECT_EQ(py, s.y) << "stitch before " << j;
    }
    EXPECT_EQ(j, got.size());
}

TEST(DstCodec, RoundTripKeepsEveryNeedlePosition) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        const TevXArray<TevStitch> design =
            RandomDesign(seed, 300, {0, 0, 0, 0, 1, 2, 3, 4, 6, 8, 9});
        const Bytes file = EncodeDst(design, "random");
        ExpectEveryNeedlePositionKept(design, Decoded(file));
    }
}

// Long moves first take more records than the first guess of the file's
// size; the short stitches behind them then run out of room mid-run.
TEST(DstCodec, ShortStitchesBehindLongMovesOutgrowingTheBuffer) {
    TevXArray<TevStitch> design = MakeDesign({{0, 0, 0, 0}});
    for (int i = 0; i < 50; ++i)
        design.add(MakeDesign({{0, i % 2 ? -15000 : 15000, 0, 0}})[0]);
    for (int i = 0; i < 20000; ++i)
        design.add(MakeDesign({{0, -15000 + i % 200, i % 7, 0}})[0]);
    const Bytes file = EncodeDst(design, "");
    const std::vector<DstTestStitch> got = Decoded(file);
    ExpectEveryNeedlePositionKept(design, got);
    EXPECT_EQ(ParseDstHeader(file.data()).values[kDstStitchCount], long(got.size()) + 1);
}

TEST(DstCodec, HeaderCarriesTheRealCountsAndExtents) {
    const Bytes file = EncodeDst(RandomDesign(7, 500, {0, 1, 2, 8}), "");
    const std::vector<DstTestStitch> got = Decoded(file);
    long colors = 0, maxX = 0, minX = 0, maxY = 0, minY = 0;
    for (const DstTestStitch& s : got) {
        colors += s.type == 2;
        maxX = std::max<long>(maxX, s.x), minX = std::max<long>(minX, -s.x);
        maxY = std::max<long>(maxY, -s.y), minY = std::max<long>(minY, s.y);
    }
    const DstParsedHeader h = ParseDstHeader(file.data());
    // The end record counts, as in the files of other software.
    EXPECT_EQ(h.values[kDstStitchCount], long(got.size()) + 1);
    EXPECT_EQ(h.values[kDstColorCount], colors);
    EXPECT_EQ(h.values[kDstMaxX], maxX);
    EXPECT_EQ(h.values[kDstMinX], minX);
    EXPECT_EQ(h.values[kDstMaxY], maxY);
    EXPECT_EQ(h.values[kDstMinY], minY);
    EXPECT_EQ(h.values[kDstLastX], got.back().x);
    EXPECT_EQ(h.values[kDstLastY], -got.back().y);
}

TEST(DstCodec, ColourNumbersCountUpAtEachChangeAndWrapAfterNineteen) {
    TevXArray<TevStitch> design = MakeDesign({{0, 0, 0, 0}});
    for (int i = 0; i < 21; ++i) {
        design.add(MakeDesign({{2, 0, 0, 0}})[0]);
        design.add(MakeDesign({{0, 0, 0, 0}})[0]);
    }
    const std::vector<DstTestStitch> got = Decoded(EncodeDst(design, ""));
    ASSERT_EQ(got.size(), 43u);
    for (int i = 0; i < 21; ++i) {
        const int color = (i + 1) % 20;
        EXPECT_EQ(got[1 + 2 * i], (DstTestStitch{2, 0, 0, color}));
        EXPECT_EQ(got[2 + 2 * i], (DstTestStitch{0, 0, 0, color}));
    }
}

} // namespace
