#include "schiffli/needles/needles_pattern.h"
#include "tests/needles/pattern_bytes.h"
#include "tests/support/test_files.h"

#include <string>
#include <vector>

namespace {

TEST(NeedlesPatternTest, DefaultIs1008NeedlesAllOffWithRapportOne) {
    const TevSaurerNeedlesPattern p;
    EXPECT_EQ(p.getNumberOfNeedles(), 1008u);
    EXPECT_EQ(p.getRapport(), 1u);
    EXPECT_EQ(PatternBytes(p), Bytes(126, 0));
    int on = 0;
    for (unsigned int i = 0; i <= 1008; ++i)
        on += p.getNeedle(i);
    EXPECT_EQ(on, 0);
}

TEST(NeedlesPatternTest, SizeIsNeedlesOverEightRoundedUp) {
    const struct {
        unsigned int needles, bytes;
    } cases[] = {{0, 0}, {1, 1}, {8, 1}, {9, 2}, {16, 2}, {1001, 126}, {1008, 126}, {2000, 250}};
    for (const auto& c : cases) {
        TevSaurerNeedlesPattern built(c.needles);
        EXPECT_EQ(built.getNeedlesPatternSize(), c.bytes) << c.needles;
        EXPECT_EQ(PatternBytes(built), Bytes(c.bytes, 0)) << c.needles;
        EXPECT_EQ(built.getRapport(), 1u);
        TevSaurerNeedlesPattern resized;
        resized.setNumberOfNeedles(c.needles);
        EXPECT_EQ(resized.getNeedlesPatternSize(), c.bytes) << c.needles;
        EXPECT_EQ(resized.getNumberOfNeedles(), c.needles);
    }
}

TEST(NeedlesPatternTest, SingleNeedlesUseTheirOwnBitLowestFirst) {
    TevSaurerNeedlesPattern p(9);
    p.setNeedle(8, 1);
    EXPECT_EQ(ToHex(PatternBytes(p)), "00 01");
    p.setNeedle(9, 1); // needles 0 to 8 only
    p.setNeedle(1000, 1);
    EXPECT_EQ(ToHex(PatternBytes(p)), "00 01");
    EXPECT_EQ(p.getNeedle(9), 0);
    p.setNeedle(0, 1);
    p.setNeedle(7, 5);
    EXPECT_EQ(ToHex(PatternBytes(p)), "81 01");
    EXPECT_EQ(p.getNeedle(7), 1);
    p.setNeedle(0, 0);
    EXPECT_EQ(ToHex(PatternBytes(p)), "80 01");
    EXPECT_EQ(p.getNeedle(0), 0);
}

TEST(NeedlesPatternTest, SpareBitsAreNeitherReadNorWrittenAsNeedles) {
    TevSaurerNeedlesPattern p = MakePattern(9, "00 FE");
    EXPECT_EQ(p.getNeedle(8), 0);
    EXPECT_EQ(p.getNeedle(9), 0);
    p.setNeedle(8, 1);
    EXPECT_EQ(ToHex(PatternBytes(p)), "00 FF");
}

TEST(NeedlesPatternTest, ZeroNeedlesHaveNoBytesAndSortFirst) {
    TevSaurerNeedlesPattern p(0);
    p.setNeedle(0, 1);
    p.invert();
    EXPECT_EQ(p.getNeedlesPatternSize(), 0u);
    EXPECT_EQ(p.getNeedle(0), 0);
    EXPECT_TRUE(p == TevSaurerNeedlesPattern(0));
    EXPECT_TRUE(p < TevSaurerNeedlesPattern(1));
    EXPECT_TRUE(TevSaurerNeedlesPattern(1) > p);
}

TEST(NeedlesPatternTest, ResizingKeepsWholeBytesAndTheirSpareBits) {
    TevSaurerNeedlesPattern p(16);
    p.setNeedle(5, 1);
    p.setNeedle(12, 1);
    p.setRapport(7);
    p.setNumberOfNeedles(4);
    EXPECT_EQ(p.getNeedlesPatternSize(), 1u);
    EXPECT_EQ(p.getNeedle(5), 0);
    EXPECT_EQ(ToHex(PatternBytes(p)), "20");
    p.setNumberOfNeedles(8);
    EXPECT_EQ(p.getNeedle(5), 1);
    p.setNumberOfNeedles(8);
    EXPECT_EQ(ToHex(PatternBytes(p)), "20");
    p.setNumberOfNeedles(16); // the byte of needle 12 was dropped
    EXPECT_EQ(ToHex(PatternBytes(p)), "20 00");
    EXPECT_EQ(p.getRapport(), 7u);

    TevSaurerNeedlesPattern grown(8);
    grown.setNeedle(3, 1);
    grown.setNumberOfNeedles(20);
    EXPECT_EQ(ToHex(PatternBytes(grown)), "08 00 00");
    for (unsigned int i = 8; i < 20; ++i)
        EXPECT_EQ(grown.getNeedle(i), 0) << i;
}

TEST(NeedlesPatternTest, SettingThePatternReplacesEveryByte) {
    TevSaurerNeedlesPattern p = MakePattern(16, "FF FF", 9);
    const Bytes next = FromHex("05 00 00 80");
    p.setNeedlesPattern(26, next.data());
    EXPECT_EQ(p.getNumberOfNeedles(), 26u);
    EXPECT_EQ(ToHex(PatternBytes(p)), "05 00 00 80");
    EXPECT_EQ(p.getRapport(), 9u);
    p.setNeedlesPattern(9, next.data()); // only the bytes the needles need
    EXPECT_EQ(ToHex(PatternBytes(p)), "05 00");
    p.setNeedlesPattern(16, nullptr); // no bytes: the pattern stays
    EXPECT_EQ(p.getNumberOfNeedles(), 9u);
    EXPECT_EQ(ToHex(PatternBytes(p)), "05 00");
}

TEST(NeedlesPatternTest, InvertFlipsSpareBitsToo) {
    TevSaurerNeedlesPattern inverted(4);
    inverted.invert();
    EXPECT_EQ(ToHex(PatternBytes(inverted)), "FF");
    for (unsigned int i = 0; i < 4; ++i)
        EXPECT_EQ(inverted.getNeedle(i), 1);
    TevSaurerNeedlesPattern set(4);
    for (unsigned int i = 0; i < 4; ++i)
        set.setNeedle(i, 1);
    EXPECT_EQ(ToHex(PatternBytes(set)), "0F");
    EXPECT_TRUE(inverted != set);
    EXPECT_TRUE(inverted > set);
    inverted.invert();
    EXPECT_EQ(inverted, TevSaurerNeedlesPattern(4));
}

// -1, 0, 1: a is less than, equal to, greater than b.
int Order(const TevSaurerNeedlesPattern& a, const TevSaurerNeedlesPattern& b) {
    const int verdicts = int(a < b) + int(a == b) + int(a > b);
    EXPECT_EQ(verdicts, 1) << "exactly one of <, ==, > holds";
    EXPECT_EQ(a != b, !(a == b));
    EXPECT_EQ(a<b, b> a);
    return a < b ? -1 : a > b ? 1 : 0;
}

TEST(NeedlesPatternTest, OrderIsByteWiseNotNeedleWise) {
    const struct {
        const char* name;
        TevSaurerNeedlesPattern a, b;
        int order;
    } cases[] = {
        {"needle 7 against needles 0 to 6", MakePattern(8, "80"), MakePattern(8, "7F"), 1},
        {"prefix is less", MakePattern(8, "01"), MakePattern(16, "01 00"), -1},
        {"first differing byte decides", MakePattern(16, "01 FF"), MakePattern(16, "02 00"), -1},
        {"bytes unsigned", MakePattern(8, "FF"), MakePattern(8, "01"), 1},
        {"needles do not count", MakePattern(9, "01 01"), MakePattern(16, "01 01"), 0},
        {"rapport does not count", MakePattern(8, "01", 1), MakePattern(8, "01", 70000), 0},
        {"spare bits count", MakePattern(9, "01 01"), MakePattern(9, "01 03"), -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Order(c.a, c.b), c.order) << c.name;
        EXPECT_EQ(Order(c.b, c.a), -c.order) << c.name;
    }
}

TEST(NeedlesPatternTest, CopiesAreDeepAndSelfAssignmentKeepsThePattern) {
    TevSaurerNeedlesPattern original = MakePattern(9, "01 FE", 70000);
    TevSaurerNeedlesPattern copy(original);
    copy.setNeedle(1, 1);
    EXPECT_EQ(ToHex(PatternBytes(original)), "01 FE");
    EXPECT_EQ(ToHex(PatternBytes(copy)), "03 FE");
    EXPECT_EQ(copy.getRapport(), 70000u);
    EXPECT_EQ(copy.getNumberOfNeedles(), 9u);

    TevSaurerNeedlesPattern assigned;
    assigned = original;
    assigned.setNeedle(0, 0);
    EXPECT_EQ(ToHex(PatternBytes(original)), "01 FE");
    EXPECT_EQ(assigned.getNumberOfNeedles(), 9u);
    EXPECT_EQ(assigned.getRapport(), 70000u);

    TevSaurerNeedlesPattern& self = original;
    original = self;
    EXPECT_EQ(ToHex(PatternBytes(original)), "01 FE");
    original.setNeedlesPattern(original.getNumberOfNeedles(), original.getNeedlesPattern());
    EXPECT_EQ(ToHex(PatternBytes(original)), "01 FE");
    EXPECT_EQ(original.getNumberOfNeedles(), 9u);
}

} // namespace
