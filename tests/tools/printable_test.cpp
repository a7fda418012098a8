#include "tools/schiffli/printable.h"

#include <gtest/gtest.h>

namespace {

TEST(Printable, EscapesControlsAndBytesThatAreNotUtf8) {
    const struct {
        std::string text, shown;
    } cases[] = {
        {"plain 0,1 \"quoted\" \\", "plain 0,1 \"quoted\" \\"},
        {"gr\xc3\xbc\xc3\x9f \xe2\x82\xac \xf0\x9f\xa7\xb5",
         "gr\xc3\xbc\xc3\x9f \xe2\x82\xac \xf0\x9f\xa7\xb5"},
        {"a\nb\rc\td", "a\\nb\\rc\\td"},
        {std::string("\0\x1b[2J\x7f", 6), "\\x00\\x1b[2J\\x7f"},
        {"\xc2\x9b"
         "1m \xc2\x85",
         "\\u009b1m \\u0085"},
        {"\xff \x80 \xc3", "\\xff \\x80 \\xc3"},
        {"\xe2\x82 \xc0\xaf \xed\xa0\x80 \xf4\x90\x80\x80",
         "\\xe2\\x82 \\xc0\\xaf \\xed\\xa0\\x80 \\xf4\\x90\\x80\\x80"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Printable(c.text), c.shown) << c.text;
}

TEST(Printable, CutsAfterCharactersNotBytes) {
    EXPECT_EQ(PrintableCut("abcdef", 6), "abcdef");
    EXPECT_EQ(PrintableCut("abcdef", 3), "abc...");
    EXPECT_EQ(PrintableCut("\xc3\xa9\xc3\xa9\xc3\xa9", 2), "\xc3\xa9\xc3\xa9...");
    EXPECT_EQ(PrintableCut("\x1b\x1b\x1b", 2), "\\x1b\\x1b...");
    EXPECT_EQ(Quoted(std::string(kQuotedMost, 'q')), "\"" + std::string(kQuotedMost, 'q') + "\"");
    EXPECT_EQ(Quoted(std::string(kQuotedMost + 1, 'q')),
              "\"" + std::string(kQuotedMost, 'q') + "...\"");
}

} // namespace
