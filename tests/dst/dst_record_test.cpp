#include "schiffli/dst/dst_record.h"

#include "tests/support/test_files.h"

#include <gtest/gtest.h>

namespace {

Bytes Encoded(const DstRecord& record) {
    Bytes out(kDstRecordSize);
    EncodeDstRecord(record, out.data());
    return out;
}

struct RecordCase {
    int dx, dy;
    DstRecordKind kind;
    const char* hex;
};

using K = DstRecordKind;

// Every digit of both axes on its own, the extremes, a mixed move, the flags.
const RecordCase kRecordCases[] = {
    {0, 0, K::kStitch, "00 00 03"},      {1, 0, K::kStitch, "01 00 03"},
    {-1, 0, K::kStitch, "02 00 03"},     {0, 1, K::kStitch, "80 00 03"},
    {0, -1, K::kStitch, "40 00 03"},     {3, 0, K::kStitch, "00 01 03"},
    {-3, 0, K::kStitch, "00 02 03"},     {0, 3, K::kStitch, "00 80 03"},
    {0, -3, K::kStitch, "00 40 03"},     {9, 0, K::kStitch, "04 00 03"},
    {-9, 0, K::kStitch, "08 00 03"},     {0, 9, K::kStitch, "20 00 03"},
    {0, -9, K::kStitch, "10 00 03"},     {27, 0, K::kStitch, "00 04 03"},
    {-27, 0, K::kStitch, "00 08 03"},    {0, 27, K::kStitch, "00 20 03"},
    {0, -27, K::kStitch, "00 10 03"},    {81, 0, K::kStitch, "00 00 07"},
    {-81, 0, K::kStitch, "00 00 0B"},    {0, 81, K::kStitch, "00 00 23"},
    {0, -81, K::kStitch, "00 00 13"},    {2, 0, K::kStitch, "02 01 03"},
    {121, 121, K::kStitch, "A5 A5 27"},  {-121, -121, K::kStitch, "5A 5A 1B"},
    {121, -121, K::kStitch, "55 55 17"}, {-12, 64, K::kStitch, "A8 12 23"},
    {-12, 64, K::kJump, "A8 12 A3"},     {0, 0, K::kJump, "00 00 83"},
    {0, 0, K::kColorChange, "00 00 C3"}, {0, 0, K::kEnd, "00 00 F3"},
};

TEST(DstRecord, EncodesMovesAndFlagsByteExact) {
    for (const RecordCase& c : kRecordCases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy << " kind " << int(c.kind));
        EXPECT_EQ(ToHex(Encoded({c.dx, c.dy, c.kind})), ToHex(FromHex(c.hex)));
        const DstRecord back = DecodeDstRecord(FromHex(c.hex).data());
        EXPECT_EQ(back.kind, c.kind);
        if (c.kind != K::kEnd) {
            EXPECT_EQ(back.dx, c.dx);
            EXPECT_EQ(back.dy, c.dy);
        }
        EXPECT_FALSE(back.strayBits);
    }
}

TEST(DstRecord, EveryMoveInRangeDecodesToItself) {
    for (K kind : {K::kStitch, K::kJump, K::kColorChange})
        for (int dx = -kDstMaxMove; dx <= kDstMaxMove; ++dx)
            for (int dy = -kDstMaxMove; dy <= kDstMaxMove; ++dy) {
                const DstRecord back = DecodeDstRecord(Encoded({dx, dy, kind}).data());
                ASSERT_EQ(back.dx, dx);
                ASSERT_EQ(back.dy, dy);
                ASSERT_EQ(back.kind, kind);
                ASSERT_FALSE(back.strayBits);
            }
}

struct StrayCase {
    const char* hex;
    int dx, dy;
    DstRecordKind kind;
    bool stray;
};

// What a reader makes of bits no writer sets: opposite bits of a digit cancel.
const StrayCase kStrayCases[] = {
    {"03 00 03", 0, 0, K::kStitch, true},       // x+1 and x-1
    {"C1 00 03", 1, 0, K::kStitch, true},       // y+1 and y-1
    {"00 00 0F", 0, 0, K::kStitch, true},       // x+81 and x-81
    {"00 00 33", 0, 0, K::kStitch, true},       // y+81 and y-81 without both flags
    {"01 00 00", 1, 0, K::kStitch, true},       // fixed bits clear
    {"00 00 43", 0, 0, K::kColorChange, false}, // colour flag alone
    {"FF FF F3", 0, 0, K::kEnd, false},         // the end whatever its moves say
    {"00 00 F0", 0, 0, K::kEnd, false},
};

TEST(DstRecord, DecodesBitsNoWriterSets) {
    for (const StrayCase& c : kStrayCases) {
        SCOPED_TRACE(c.hex);
        const DstRecord r = DecodeDstRecord(FromHex(c.hex).data());
        EXPECT_EQ(r.kind, c.kind);
        EXPECT_EQ(r.dx, c.dx);
        EXPECT_EQ(r.dy, c.dy);
        EXPECT_EQ(r.strayBits, c.stray);
    }
}

} // namespace
