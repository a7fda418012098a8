#include "tests/t15/t15_fixtures.h"

#include <climits>

namespace {

class FramingTest : public T15Test {};

const Bytes kEmpty = FromHex("C0 00 00 00");
const Bytes kStop = FromHex("C6 00 00 00");
const Bytes kEnd = FromHex("D0 00 00 00");

TEST_F(FramingTest, EmptyDesignWithDefaultsIsTheWholeFrame) {
    // 396 + 99 lead-in records + closing stop + 200 records + end = 1600, padded to 1608.
    const Bytes expected =
        Concat({Header(134), Repeat(kEmpty, 99), kStop, Repeat(kEmpty, 200), kEnd, Bytes(8, 0)});
    EXPECT_EQ(ToHex(Write({})), ToHex(expected));
}

TEST_F(FramingTest, LeadInClosingRunAndPaddingFollowTheSettings) {
    struct Case {
        Settings settings;
        Bytes expected;
    };
    const Case cases[] = {
        // No lead-in at 1, 0 or below: the closing stop follows the 204 zero bytes.
        {{{L"NUMBER_OF_EMPTY_HEADER_STITCHES", 1}, {L"NUMBER_OF_EMPTY_TRAILER_STITCHES", 0}},
         Concat({Header(34), kStop, kEnd, Bytes(4, 0)})},
        {{{L"NUMBER_OF_EMPTY_HEADER_STITCHES", 0}, {L"NUMBER_OF_EMPTY_TRAILER_STITCHES", -7}},
         Concat({Header(34), kStop, kEnd, Bytes(4, 0)})},
        // The smallest int has no value one less: still no lead-in.
        {{{L"NUMBER_OF_EMPTY_HEADER_STITCHES", INT_MIN}, {L"NUMBER_OF_EMPTY_TRAILER_STITCHES", 0}},
         Concat({Header(34), kStop, kEnd, Bytes(4, 0)})},
        {{{L"NUMBER_OF_EMPTY_HEADER_STITCHES", -100}, {L"NUMBER_OF_EMPTY_TRAILER_STITCHES", 2}},
         Concat({Header(35), kStop, Repeat(kEmpty, 2), kEnd, Bytes(8, 0)})},
        // Already whole blocks before padding: a full block of zeros still follows.
        {{{L"NUMBER_OF_EMPTY_HEADER_STITCHES", 1}, {L"NUMBER_OF_EMPTY_TRAILER_STITCHES", 1}},
         Concat({Header(35), kStop, kEmpty, kEnd, Bytes(12, 0)})},
        {{{L"NUMBER_OF_EMPTY_HEADER_STITCHES", 3}, {L"NUMBER_OF_EMPTY_TRAILER_STITCHES", 0}},
         Concat({Header(35), Repeat(kEmpty, 2), kStop, kEnd, Bytes(8, 0)})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToHex(Write({}, c.settings)), ToHex(c.expected)) << ToHex(c.expected);
}

TEST_F(FramingTest, BlockCountSpansFourBytesLittleEndian) {
    // The longest runs of empty records a save takes: 396 + 4 * (9999 + 1 +
    // 10000 + 1) = 80400 bytes, whole blocks, so 12 more: 6701 blocks (0x1A2D).
    const Bytes file = Write({}, {{L"NUMBER_OF_EMPTY_HEADER_STITCHES", 10000},
                                  {L"NUMBER_OF_EMPTY_TRAILER_STITCHES", 10000}});
    ASSERT_EQ(file.size(), 80412u);
    EXPECT_EQ(ToHex(Bytes(file.begin(), file.begin() + 5)), "2D 1A 00 00 0F");
}

} // namespace
