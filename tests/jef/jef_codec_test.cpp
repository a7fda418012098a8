#include "schiffli/jef/jef_header.h"
#include "schiffli/jef/jef_reader.h"
#include "schiffli/jef/jef_writer.h"

#include "tests/dst/dst_test_designs.h"
#include "tests/jef/jef_test_file.h"

#include <gtest/gtest.h>

namespace {

using Stitches = std::vector<DstTestStitch>;

Stitches Decoded(const Bytes& file) {
    TevXArray<TevStitch> stitches;
    Failure error;
    EXPECT_TRUE(DecodeJef(file.data(), file.size(), stitches, error)) << error.text;
    return Listed(stitches);
}

const Stitches kTestFileStitches = {
    {0, 10, -20, 0}, {1, 30, -20, 0}, {2, 30, -20, 1}, {0, 20, 0, 1}};

// The hoop code changes nothing of the design; the header is read as laid out.
TEST(JefCodec, ReadsTheFileOfEachHoop) {
    for (const char* hoop : {"00", "01", "02", "03", "04"}) {
        SCOPED_TRACE(hoop);
        const Bytes file = JefTestFile(hoop);
        EXPECT_EQ(Decoded(file), kTestFileStitches);
        JefHeader h;
        Failure error;
        ASSERT_TRUE(ParseJefHeader(file.data(), file.size(), h, error)) << error.text;
        EXPECT_EQ(h.hoop, std::uint32_t(std::stoi(hoop)));
        EXPECT_EQ(h.stitchOffset, 132u);
        EXPECT_EQ(h.threadCount, 2u);
        EXPECT_EQ(h.threads, (std::vector<std::uint32_t>{13, 2}));
        EXPECT_EQ(h.pointCount, 7u);
        EXPECT_EQ(h.extents, (std::array<std::int32_t, 4>{0, 20, 30, 0}));
    }
}

// A thread count larger than the bytes before the records is read as far
// as they go, and never allocated beyond them.
TEST(JefCodec, ThreadTableNoLongerThanTheFileHolds) {
    const Bytes file = JefTestFile("02", "FF FF FF 00");
    JefHeader h;
    Failure error;
    ASSERT_TRUE(ParseJefHeader(file.data(), file.size(), h, error)) << error.text;
    EXPECT_EQ(h.threadCount, 0xFFFFFFu);
    EXPECT_EQ(h.threads.size(), 4u);
    EXPECT_EQ(Decoded(file), kTestFileStitches);
}

TEST(JefCodec, RefusesDamageNamingTheOffset) {
    Bytes beyond = JefTestFile();
    beyond[1] = 0x10; // records at 0x1084
    Bytes inside = JefTestFile();
    inside[0] = 0x10; // records at 16, inside the header
    const Bytes whole = JefTestFile();
    const Bytes empty(whole.begin(), whole.begin() + 132);
    const struct {
        Bytes file;
        const char* error;
    } cases[] = {
        {FromHex("84 00 00 00"), "shorter than the 116-byte JEF header"},
        {beyond, "the stitch offset at byte 0 gives 4228, outside the records of a 146-byte file"},
        {inside, "the stitch offset at byte 0 gives 16, outside the records of a 146-byte file"},
        {empty, "no stitch records at offset 132"},
    };
    for (const auto& c : cases) {
        TevXArray<TevStitch> stitches;
        Failure error;
        EXPECT_FALSE(DecodeJef(c.file.data(), c.file.size(), stitches, error));
        EXPECT_EQ(error.text, c.error);
        EXPECT_EQ(error.kind, FailureKind::Damaged);
    }
}

TEST(JefCodec, WritesTheHeaderFromTheRecords) {
    const TevXArray<TevStitch> design =
        MakeDesign({{0, 10, -20, 4}, {1, 30, -20, 4}, {2, 30, -20, 7}, {0, 20, 0, 7}});
    const Bytes file = EncodeJef(design);
    const Bytes laid = JefTestFile("01");
    // The same records and counts; the writer's own date, colour codes from
    // the colour numbers, and the room in each hoop.
    EXPECT_EQ(ToHex(Bytes(file.begin() + 132, file.end())),
              ToHex(Bytes(laid.begin() + 132, laid.end())));
    JefHeader h;
    Failure error;
    ASSERT_TRUE(ParseJefHeader(file.data(), file.size(), h, error)) << error.text;
    EXPECT_EQ(h.stitchOffset, 132u);
    EXPECT_EQ(h.threads, (std::vector<std::uint32_t>{5, 8}));
    EXPECT_EQ(h.pointCount, 7u);
    EXPECT_EQ(h.hoop, 1u); // the smallest hoop, 50 x 50 mm
    EXPECT_EQ(h.extents, (std::array<std::int32_t, 4>{0, 20, 30, 0}));
    EXPECT_EQ(h.edges[0], (std::array<std::int32_t, 4>{550, 530, 520, 550}));
    EXPECT_EQ(h.edges[1], (std::array<std::int32_t, 4>{250, 230, 220, 250}));
    EXPECT_EQ(Decoded(file), kTestFileStitches);

    // Wider than every hoop: the largest, and no room in any.
    const Bytes wide = EncodeJef(MakeDesign({{0, 0, 0, 0}, {0, 3000, 0, 0}}));
    ASSERT_TRUE(ParseJefHeader(wide.data(), wide.size(), h, error)) << error.text;
    EXPECT_EQ(h.hoop, 4u);
    EXPECT_EQ(h.edges[3], (std::array<std::int32_t, 4>{-1, -1, -1, -1}));
}

TEST(JefCodec, RoundTripKeepsEveryStitchInPlace) {
    for (unsigned seed = 1; seed <= 10; ++seed) {
        const TevXArray<TevStitch> design = RandomDesign(seed, 400, {0, 0, 0, 1, 2, 3});
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        ExpectOrdinaryStitchesKept(design, Decoded(EncodeJef(design, seed % 2)));
    }
}

} // namespace
