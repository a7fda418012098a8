#include "schiffli/t15/t15_coord.h"
#include "schiffli/t15/t15_layout.h"
#include "schiffli/t15/t15_reader.h"
#include "tests/t15/t15_fixtures.h"

namespace {

class CoordTest : public T15Test {};

Bytes Coord(short dx, short dy) {
    T15Record r{};
    SaveT15Coord(r, dx, dy);
    return Bytes(r.bytes + 1, r.bytes + kT15RecordSize);
}

TEST_F(CoordTest, StepsEncodeToTheirHoleBytes) {
    struct Case {
        short dx, dy;
        const char* abc;
    };
    const Case cases[] = {
        {0, 0, "00 00 00"},
        {1, 0, "01 00 00"},
        {-1, 0, "06 00 00"},
        {0, 1, "00 08 00"},
        {10, -10, "0C 18 06"},
        {120, 0, "21 02 00"},
        {0, -120, "00 30 2B"},
        {171, -171, "24 1C 1B"},
        {5, 30, "0D 10 0B"},
        // Beyond the tape's reach a component is written as no step.
        {200, 3, "00 20 00"},
        {172, -172, "00 00 00"},
        {-32768, 32767, "00 00 00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToHex(Coord(c.dx, c.dy)), c.abc) << "(" << c.dx << ", " << c.dy << ")";
}

// Every step the tape can carry reads back as itself through the tables the
// reader and the command-line tool share, with bits 6 and 7 clear.
TEST_F(CoordTest, EveryCarriedStepDecodesToItself) {
    for (int x = -kT15MaxStep; x <= kT15MaxStep; ++x)
        for (int y = -kT15MaxStep; y <= kT15MaxStep; ++y) {
            const Bytes abc = Coord(short(x), short(y));
            const T15Step step = T15DecodeStep(abc[0], abc[1], abc[2]);
            ASSERT_EQ(step.x, x) << y;
            ASSERT_EQ(step.y, y) << x;
            ASSERT_EQ((abc[0] | abc[1] | abc[2]) & 0xC0, 0) << x << ", " << y;
        }
}

TEST_F(CoordTest, ComponentsSplitIntoBalancedDigitMultiples) {
    struct Case {
        short v, u, s, f;
    };
    const Case cases[] = {
        {0, 0, 0, 0},          {24, 3, 21, 0},   {25, -3, -21, 49}, {73, 3, 21, 49},
        {74, -3, -21, 98},     {120, 1, 21, 98}, {171, 3, 21, 147}, {-30, -2, 21, -49},
        {-171, -3, -21, -147}, {172, 0, 0, 0},   {-5000, 0, 0, 0},
    };
    for (const Case& c : cases) {
        short u = 9, s = 9, n = 9;
        SetT15Coord(c.v, u, s, n);
        EXPECT_EQ((std::vector<short>{u, s, n}), (std::vector<short>{c.u, c.s, c.f})) << c.v;
    }
}

TEST_F(CoordTest, DecodingIgnoresTheUnusedBitsAndTheUnpunchedCode) {
    EXPECT_EQ(T15DecodeStep(0xCC, 0xC0, 0xC0).x, 10);
    const T15Step all111 = T15DecodeStep(0x3F, 0x3F, 0x3F);
    EXPECT_EQ(all111.x, 0);
    EXPECT_EQ(all111.y, 0);
}

TEST_F(CoordTest, CommandCodesAreBitReversedUnderTheMark) {
    struct Case {
        unsigned code;
        unsigned char byte;
    };
    const Case cases[] = {{0, 0xC0},  {1, 0xC8},  {5, 0xCA},  {6, 0xC6},
                          {10, 0xC5}, {15, 0xCF}, {16, 0xC0}, {21, 0xCA}};
    for (const Case& c : cases) {
        EXPECT_EQ(T15CommandByte(c.code), c.byte) << c.code;
        EXPECT_EQ(T15CommandCode(c.byte), c.code & 15) << c.code;
    }
    // Bits 4 to 7 play no part when reading.
    EXPECT_EQ(T15CommandCode(0x48), kT15ToggleJump);
    EXPECT_EQ(T15CommandCode(0x05), kT15ToggleBorer);
    short x = 1, y = 1;
    unsigned char code = 0;
    const Bytes r = FromHex("C5 0C 18 06");
    GetT15xyc(r[0], r[1], r[2], r[3], x, y, code);
    EXPECT_EQ(std::vector<int>({x, y, code}), std::vector<int>({10, -10, 10}));
}

} // namespace
