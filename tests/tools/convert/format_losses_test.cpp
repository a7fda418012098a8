#include "tools/schiffli/convert/format_losses.h"

#include "tests/tools/tool_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

namespace {

// The guide's table of what each format cannot carry, as the rows that the
// warnings come from give it.
std::string MarkdownTable() {
    std::string text = "| format | cannot carry | what happens |\n| --- | --- | --- |\n";
    for (const FormatLoss& loss : FormatLosses()) {
        if (!*loss.extension)
            continue;
        std::string name = loss.extension;
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return char(std::toupper(c)); });
        text += "| " + name + " | " + loss.cannotCarry + " | " + loss.becomes + " |\n";
    }
    return text;
}

TEST(FormatLossesGuide, HoldsTheTableOfTheCode) {
    EXPECT_NE(GuidePage("formats.md").find(MarkdownTable()), std::string::npos)
        << "docs/formats.md should hold:\n"
        << MarkdownTable();
}

// Every change finds a row, a format's own before those of any format.
TEST(FormatLosses, EveryChangeHasALine) {
    const ChangeKind kinds[] = {ChangeKind::kMissing, ChangeKind::kAdded, ChangeKind::kMoved,
                                ChangeKind::kKind, ChangeKind::kColor};
    for (const bool split : {false, true})
        for (const char* ext : {"t15", "pat", "dst", "csv", "json"})
            for (ChangeKind kind : kinds) {
                ChangeSummary summary(ext, split);
                summary.Add({kind, 7, 0, 0, NeedleKind::Stitch, NeedleKind::Stitch});
                summary.Add({kind, 9, 0, 0, NeedleKind::Stitch, NeedleKind::Stitch});
                const std::vector<std::string> lines = summary.Lines([](const char*) { return 1; });
                ASSERT_EQ(lines.size(), 1u) << ext;
                EXPECT_NE((" " + lines[0]).find(" 2 "), std::string::npos) << lines[0];
                EXPECT_NE(lines[0].find("first: stitch 7)"), std::string::npos) << lines[0];
            }
    ChangeSummary pat("pat", false);
    pat.Add({ChangeKind::kMissing, 3, 3, 0, NeedleKind::Stop, NeedleKind::Stop});
    pat.Add({ChangeKind::kMissing, 5, 0, 0, NeedleKind::Stitch, NeedleKind::Stitch});
    EXPECT_EQ(pat.Lines([](const char*) { return 1; }),
              (std::vector<std::string>{
                  "PAT has no plain stop: 1 stop written as a jump (first: stitch 3)",
                  "1 needle point missing (first: stitch 5)"}));
}

// A T15 needle point added is put down to the cut of a long stitch only
// when the conversion splits them: otherwise something else added it.
TEST(FormatLosses, T15NamesItsCutOnlyWhenSplitting) {
    for (const bool split : {false, true}) {
        ChangeSummary t15("t15", split);
        t15.Add({ChangeKind::kAdded, 4, 0, 0, NeedleKind::Stitch, NeedleKind::Stitch});
        EXPECT_EQ(t15.Lines([](const char*) { return 1; }),
                  (std::vector<std::string>{
                      std::string(split ? "T15 cuts stitches longer than MAX_STITCH: " : "") +
                      "1 needle point added (first: stitch 4)"}));
    }
}

// A row that a setting reaches says the setting's value in mm and names it.
TEST(FormatLosses, LengthsAreInMillimetresWithTheSettingNamed) {
    const struct {
        int minStitch;
        std::string line;
    } cases[] = {
        {1, "2 stitches of 0.1 mm or less left out (MIN_STITCH 1; first: stitch 4)"},
        {25, "2 stitches of 2.5 mm or less left out (MIN_STITCH 25; first: stitch 4)"},
        {0, "2 stitches of no length left out (MIN_STITCH 0; first: stitch 4)"},
        {-1, "2 stitches of no length left out (MIN_STITCH -1; first: stitch 4)"},
    };
    for (const auto& c : cases) {
        ChangeSummary t15("t15", false);
        t15.Add({ChangeKind::kMissing, 4, 0, 0, NeedleKind::Stitch, NeedleKind::Stitch});
        t15.Add({ChangeKind::kMissing, 6, 0, 0, NeedleKind::Stitch, NeedleKind::Stitch});
        std::string asked;
        const auto value = [&](const char* key) {
            asked = key;
            return c.minStitch;
        };
        EXPECT_EQ(t15.Lines(value), std::vector<std::string>{c.line});
        EXPECT_EQ(asked, "MIN_STITCH");
    }
    EXPECT_EQ(Millimetres(121), "12.1 mm");
    EXPECT_EQ(Millimetres(-5), "-0.5 mm");
}

} // namespace
