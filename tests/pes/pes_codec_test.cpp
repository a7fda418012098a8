#include "schiffli/pes/pes_header.h"
#include "schiffli/pes/pes_reader.h"

#include "tests/dst/dst_test_designs.h"
#include "tests/support/pes_fixture.h"

#include <gtest/gtest.h>

namespace {

using Stitches = std::vector<DstTestStitch>;

// PEC records, y down: x then y, one byte of 7 signed bits or two with the
// long bit, flags (0x10 jump, 0x20 trim) and 12 signed bits.
const char kRecords[] = "0A 14"       // stitch (10, 20)
                        "90 64 80 05" // jump by (100, 5), both long
                        "A0 00 A0 00" // trim on the spot
                        "14 00"       // stitch 20 on
                        "FE B0 02"    // colour change
                        "7F 41"       // short: -1, -63
                        "8F FF 87 FF" // long: -1, 2047
                        "88 00 0F";   // long -2048, short 15

const Stitches kStitches = {
    {0, 10, 20, 0},  {1, 110, 25, 0}, {1, 110, 25, 0},  {1, 110, 25, 0},   {1, 110, 25, 0},
    {0, 130, 25, 0}, {2, 130, 25, 1}, {0, 129, -38, 1}, {0, 128, 2009, 1}, {0, -1920, 2024, 1}};

PesDesign Decoded(const Bytes& file) {
    PesDesign design;
    Failure error;
    EXPECT_TRUE(DecodePes(file.data(), file.size(), design, error)) << error.text;
    return design;
}

// Each version has a PES header of its own length; the PEC block it points
// to reads the same.
TEST(PesCodec, EveryVersionReadsItsPecBlock) {
    const struct {
        const char* version;
        std::size_t headerBytes;
    } versions[] = {{"0001", 24},  {"0020", 52},  {"0030", 84}, {"0040", 120},
                    {"0050", 160}, {"0055", 176}, {"0060", 210}};
    for (const auto& v : versions) {
        SCOPED_TRACE(v.version);
        PesFixture pes;
        pes.version = v.version;
        pes.headerBytes = v.headerBytes;
        pes.label = "tulip";
        pes.palette = {7, 20};
        pes.records = FromHex(kRecords);
        const Bytes file = pes.Build();
        const PesDesign design = Decoded(file);
        EXPECT_EQ(Listed(design.stitches), kStitches);
        EXPECT_EQ(design.label, "tulip");
        PesHeader h;
        Failure error;
        ASSERT_TRUE(ParsePesHeader(file.data(), file.size(), h, error)) << error.text;
        EXPECT_EQ(h.version, v.version);
        EXPECT_EQ(h.pecOffset, 12 + v.headerBytes);
        EXPECT_EQ(h.threadCount, 2u);
        EXPECT_EQ(h.threads, (std::vector<unsigned char>{7, 20}));
        EXPECT_EQ(h.recordsAt, h.pecOffset + 532);
        EXPECT_EQ(h.pictureOffset, 20 + FromHex(kRecords).size() + 2);
    }
}

TEST(PesCodec, RefusesDamageNamingTheOffset) {
    PesFixture pes;
    pes.records = FromHex("0A 14");
    const Bytes good = pes.Build();
    Bytes far = good;
    far[9] = 0x40; // the PEC block at 16396
    Bytes inside = good;
    inside[8] = 0x04; // the PEC block over the PES header
    Bytes other = good;
    other[1] = 'X';
    const Bytes noRecords = Bytes(good.begin(), good.begin() + 36 + 532);
    const struct {
        Bytes file;
        const char* error;
    } cases[] = {
        {FromHex("23 50 45 53 30 30"), "shorter than the 12-byte PES header"},
        {other, "no PES file: byte 0 does not start \"#PES\""},
        {inside, "the PEC block offset at byte 8 gives 4, inside the PES header"},
        {far, "the PEC block offset at byte 8 gives 16420, too far into a 800-byte file for the "
              "block"},
        {noRecords, "no stitch records at offset 568"},
    };
    for (const auto& c : cases) {
        PesDesign design;
        Failure error;
        EXPECT_FALSE(DecodePes(c.file.data(), c.file.size(), design, error));
        EXPECT_EQ(error.text, c.error);
        EXPECT_EQ(error.kind, FailureKind::Damaged);
    }
}

// A file cut inside a record reads the records before it; the records end
// at the end byte even where bytes follow.
TEST(PesCodec, ReadsUpToACutOrTheEndByte) {
    PesFixture pes;
    pes.records = FromHex("0A 14  05 05");
    const Bytes whole = pes.Build();
    const Bytes cut(whole.begin(), whole.begin() + 36 + 532 + 3);
    EXPECT_EQ(Listed(Decoded(cut).stitches), (Stitches{{0, 10, 20, 0}}));
    EXPECT_EQ(Listed(Decoded(whole).stitches), (Stitches{{0, 10, 20, 0}, {0, 15, 25, 0}}));
}

} // namespace
