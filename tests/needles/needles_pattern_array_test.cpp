#include "schiffli/needles/needles_pattern_array.h"
#include "tests/needles/pattern_bytes.h"
#include "tests/support/test_files.h"

namespace {

TevSaurerNPArray ThreePatterns() {
    TevSaurerNPArray a;
    a.push_back(MakePattern(8, "01", 2));
    a.push_back(MakePattern(16, "02 03", 3));
    a.push_back(TevSaurerNeedlesPattern(0));
    return a;
}

TEST(NeedlesPatternArrayTest, CopiesOwnTheirPatterns) {
    TevSaurerNPArray original = ThreePatterns();
    TevSaurerNPArray copy(original);
    copy[0].setNeedle(1, 1);
    TevSaurerNPArray assigned;
    assigned.push_back(TevSaurerNeedlesPattern());
    assigned = original;
    assigned[1].invert();
    EXPECT_EQ(ToHex(PatternBytes(original[0])), "01");
    EXPECT_EQ(ToHex(PatternBytes(original[1])), "02 03");
    EXPECT_EQ(ToHex(PatternBytes(copy[0])), "03");
    ASSERT_EQ(assigned.size(), 3u);
    EXPECT_EQ(ToHex(PatternBytes(assigned[1])), "FD FC");
    EXPECT_EQ(assigned[1].getRapport(), 3u);
}

TEST(NeedlesPatternArrayTest, SelfAssignmentKeepsEveryPattern) {
    TevSaurerNPArray a = ThreePatterns();
    TevSaurerNPArray& self = a;
    a = self;
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(ToHex(PatternBytes(a[1])), "02 03");
    EXPECT_EQ(a[2].getNumberOfNeedles(), 0u);
}

TEST(NeedlesPatternArrayTest, PatternsTheVectorMakesAreDefaultPatterns) {
    TevSaurerNPArray a = ThreePatterns();
    a.resize(5);
    a.erase(a.begin());
    a.insert(a.begin(), MakePattern(8, "AA"));
    ASSERT_EQ(a.size(), 5u);
    EXPECT_EQ(ToHex(PatternBytes(a[0])), "AA");
    EXPECT_EQ(a[4], TevSaurerNeedlesPattern());
    EXPECT_EQ(a[4].getNumberOfNeedles(), 1008u);
    EXPECT_EQ(a[4].getRapport(), 1u);
}

} // namespace
