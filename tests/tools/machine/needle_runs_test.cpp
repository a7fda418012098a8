#include "tools/schiffli/machine/needle_repeat.h"
#include "tools/schiffli/machine/needle_runs.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::string runsOf(const std::vector<std::uint32_t>& needles) {
    NeedleRunText runs;
    for (std::uint32_t n : needles)
        runs.Add(n);
    return runs.Text();
}

std::vector<std::uint32_t> parsed(const std::string& text, std::uint32_t limit) {
    std::vector<bool> on(limit);
    std::string error;
    EXPECT_TRUE(ParseNeedleRuns(
        text, 0, limit,
        [&on](const NeedleRun& r) {
            for (std::uint32_t n = r.first; n <= r.last; n += r.step)
                on[n] = true;
        },
        error))
        << text << ": " << error;
    std::vector<std::uint32_t> needles;
    for (std::uint32_t n = 0; n < limit; ++n)
        if (on[n])
            needles.push_back(n);
    return needles;
}

TEST(NeedleRunsTest, NeedlesBecomeTheShortestPlainRunsAndReadBack) {
    const struct {
        std::vector<std::uint32_t> needles;
        std::string text;
    } cases[] = {
        {{}, ""},
        {{7}, "7"},
        {{3, 4}, "3-4"},
        {{3, 9}, "3,9"},
        {{0, 2, 4, 6}, "0-6/2"},
        {{0, 1, 2, 10, 20, 30}, "0-2,10-30/10"},
        {{5, 9, 10}, "5,9-10"},
        {{1, 4, 7, 8}, "1-7/3,8"},
        {{0, 2, 4, 5, 6, 7}, "0-4/2,5-7"},
        {{0, 5, 6, 20}, "0,5-6,20"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(runsOf(c.needles), c.text);
        EXPECT_EQ(parsed(c.text, 100), c.needles) << c.text;
    }
}

TEST(NeedleRunsTest, ReadingTakesAnyOrderOverlapsSpacesAndAnOpenEnd) {
    EXPECT_EQ(parsed(" 8 , 0-7/4,4 ", 10), (std::vector<std::uint32_t>{0, 4, 8}));
    EXPECT_EQ(parsed("0-1007/2", 1008).size(), 504u);
    EXPECT_EQ(parsed("0-1007/2", 1008).back(), 1006u);
}

TEST(NeedleRunsTest, ReadingRefusesWhatIsNoRunOrLeavesTheRange) {
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"x", "'x' is not a number n, a range a-b or a range with a step a-b/k"},
        {"1,,2", "'' is not"},
        {"5-3", "'5-3' is not"},
        {"0-9/0", "'0-9/0' is not"},
        {"4/2", "'4/2' is not"},
        {"-3", "'-3' is not"},
        {"99999999999", "'99999999999' is not"},
        {"0-10", "'0-10' is outside 0-9"},
        {"10", "'10' is outside 0-9"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseNeedleRuns(c.text, 0, 10, [](const NeedleRun&) {}, error)) << c.text;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << ": " << error;
    }
}

TEST(NeedleRunsTest, SpareBitsAreTheSetBitsAboveTheLastNeedle) {
    TevSaurerNeedlesPattern p(16);
    p.setNeedle(2, 1);
    p.setNeedle(12, 1);
    p.setNumberOfNeedles(10); // needle 12 stays in the last byte as a spare bit
    EXPECT_EQ(WorkingRuns(p), "2");
    EXPECT_EQ(SpareRuns(p), "12");
    p.invert();
    EXPECT_EQ(WorkingRuns(p), "0-1,3-9");
    EXPECT_EQ(SpareRuns(p), "10-11,13-15");
}

TEST(NeedleRepeatTest, QuartersOfTheFrenchInch) {
    const struct {
        std::string text;
        double mm;
    } cases[] = {{"4/4", 27.07}, {"8/4", 54.14}, {"12/4", 81.21}, {"6/4", 40.605}, {"1/4", 6.7675}};
    for (const auto& c : cases) {
        const auto quarters = ParseQuarters(c.text);
        ASSERT_TRUE(quarters) << c.text;
        EXPECT_NEAR(QuartersToMm(*quarters), c.mm, 1e-9) << c.text;
        EXPECT_EQ(QuartersLabel(c.mm), c.text);
    }
    for (const char* bad : {"0/4", "8/3", "8", "/4", "a/4", "8/4x", "-8/4", "1234567/4"})
        EXPECT_FALSE(ParseQuarters(bad)) << bad;
    EXPECT_EQ(QuartersLabel(50.0), "");
}

TEST(NeedleRepeatTest, RegularPatternsNameTheirRepeat) {
    const auto describe = [](std::initializer_list<std::uint32_t> needles) {
        TevSaurerNeedlesPattern p;
        for (std::uint32_t n : needles)
            p.setNeedle(n, 1);
        return DescribeRepeat(SummarizeNeedles(p), kFourQuartersMm);
    };
    EXPECT_EQ(describe({}), "no working needle");
    EXPECT_EQ(describe({17}), "one working needle, 17");
    EXPECT_EQ(describe({0, 1, 2}), "every needle from needle 0 to 2: 4/4, 27.07 mm");
    EXPECT_EQ(describe({1, 4, 7}), "every 3rd needle from needle 1 to 7: 12/4, 81.21 mm");
    EXPECT_EQ(describe({0, 11, 22}), "every 11th needle from needle 0 to 22: 44/4, 297.77 mm");
    EXPECT_EQ(describe({0, 21}), "every 21st needle from needle 0 to 21: 84/4, 568.47 mm");
    EXPECT_EQ(describe({10, 12, 13, 17}),
              "irregular: working needles 1 to 4 needles apart (27.07 to 108.28 mm), "
              "the closest at needle 12");
}

} // namespace
