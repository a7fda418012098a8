/*
 * Checks the CSV form of a stitch list by calling its writer and reader in memory. Designs from
 * the shared header are written, compared with exact text and read back as equal designs. The rest
 * are tables of hand-made texts: accepted ones must all give the same single stitch, and refused
 * ones must give a set message and an empty design, or the byte offset of the line at fault. Each
 * case has its own design and error, so none depends on another.
 */
#include "tests/tools/formats/stitch_list_designs.h"
#include "tools/schiffli/formats/stitch_csv.h"

#include <gtest/gtest.h>

namespace {

const std::string kHeader = "type,x,y,color,code,arg1,arg2\n";

std::string Csv(const Design& d) {
    // The buffer starts with text in it, so the exact comparisons below fail if the writer appends
    // instead of replacing.
    TextBytes bytes = "left over";
    WriteStitchCsv(d, bytes);
    return std::string(bytes.data(), bytes.size());
}

// A stitch line padded with blanks to exactly `length` bytes before its end.
std::string PaddedLine(std::size_t length) {
    // This line is 13 bytes and length must not be smaller: the subtraction is unsigned and would
    // wrap to a huge count.
    const std::string line = "1,2,3,4,5,6,7";
    return line + std::string(length - line.size(), ' ');
}

TEST(StitchCsv, WritesHeaderAndOneLinePerStitch) {
    EXPECT_EQ(Csv(ExtremeDesign()), kHeader + "0,0,0,0,0,0,0\n"
                                              "9,-32768,32767,255,255,-32768,32767\n"
                                              "6,32767,-32768,19,254,32767,-32768\n");
    EXPECT_EQ(Csv(Design()), kHeader);
}

// Every 16-bit value in every field that holds one, each byte value in the
// others, written as to_string writes it and read back the same.
TEST(StitchCsv, EveryValueWritesInDecimalAndReadsBack) {
    const Design all = EveryValueDesign();
    std::string expected = kHeader;
    for (int i = 0; i < all.length(); ++i) {
        const TevStitch& s = all[i];
        // The values must follow the order of the header's columns. The int casts give the braced
        // list one element type.
        for (int v :
             {int(s.getFlags()), int(s.getPoint().x), int(s.getPoint().y), int(s.getColor()),
              int(s.getSaurer().code), int(s.getSaurer().arg1), int(s.getSaurer().arg2)})
            expected += std::to_string(v) + ",";
        expected.back() = '\n';
    }
    EXPECT_EQ(Csv(all), expected);
    Design back;
    std::string error;
    ASSERT_TRUE(ReadStitchCsv(expected, back, error)) << error;
    EXPECT_TRUE(back == all);
}

TEST(StitchCsv, ReadsBackWhatItWrites) {
    Design back;
    std::string error;
    ASSERT_TRUE(ReadStitchCsv(Csv(ExtremeDesign()), back, error)) << error;
    EXPECT_TRUE(back == ExtremeDesign());
}

TEST(StitchCsv, AcceptsWhatPeopleTypeAroundTheValues) {
    const std::string one = "1,2,3,4,5,6,7";
    // The length limit leaves out the line end: a padded line of 4096 bytes passes although "\r\n"
    // follows it, and the long comment is "#" plus 4095 more bytes.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"\\r\\n line ends", "type,x,y,color,code,arg1,arg2\r\n" + one + "\r\n"},
        {"no end on the last line", kHeader + one},
        {"\\r\\n and no end on the last line", "type,x,y,color,code,arg1,arg2\r\n" + one + "\r"},
        {"spaces in the header", "type, x, y ,color,\tcode,arg1 , arg2 \n" + one + "\n"},
        {"spaces around values", kHeader + " 1 , 2,3 ,\t4,5\t, 6 ,7  \r\n"},
        {"blank lines", "\n  \n" + kHeader + "\n\t\r\n" + one + "\n\n"},
        {"comment lines", "# from the loom\n" + kHeader + "  # one stitch\n" + one + "\n#,,\n"},
        {"a line as long as allowed", kHeader + PaddedLine(kMaxCsvLineBytes) + "\r\n"},
        {"a comment as long as allowed",
         kHeader + "#" + std::string(kMaxCsvLineBytes - 1, 'c') + "\n" + one},
    };
    for (const auto& c : cases) {
        Design back;
        std::string error;
        EXPECT_TRUE(ReadStitchCsv(c.text, back, error)) << c.what << ": " << error;
        EXPECT_TRUE(back == OneStitch()) << c.what;
    }
}

TEST(StitchCsv, AcceptsEveryStitchTypeOfTheHost) {
    std::string text = kHeader;
    // 5 and 7 are left out because the reader refuses them, as the malformed cases below show.
    for (const char* type : {"0", "1", "2", "3", "4", "6", "8", "9"})
        text += std::string(type) + ",0,0,0,0,0,0\n";
    Design back;
    std::string error;
    ASSERT_TRUE(ReadStitchCsv(text, back, error)) << error;
    EXPECT_EQ(back.length(), 8);
}

TEST(StitchCsv, MalformedLineNamesItsNumberAndLeavesNothing) {
    const std::string ok = "0,0,0,0,0,0,0\n";
    const std::string tooLong = "line 2: longer than 4096 bytes";
    // Type 4294967297 is 2^32 + 1 and would become the accepted type 1 if cut to 32 bits, just as
    // 256 would become 0 in a byte, so the check has to see the full number. In "0,0,x" the bad y
    // is named although the line is also too short, while fields past the seventh are only
    // counted. Blank and comment lines count too, which makes that line number 6.
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"", "line 1: expected the header \"type,x,y,color,code,arg1,arg2\""},
        {"# only a comment\n\n", "line 3: expected the header"},
        {"type,x,y,colour,code,arg1,arg2\n", "line 1: expected the header"},
        {"type,x,y,color,code,arg1\n", "line 1: expected the header"},
        {"type,x,y,color,code,arg1,arg2,arg3\n", "line 1: expected the header"},
        {"\n# c\n" + ok, "line 3: expected the header"},
        {kHeader + "0,0,0,0,0,0\n", "line 2: expected 7 values, found 6"},
        {kHeader + "0,0,0,0,0,0,0,0\n", "line 2: expected 7 values, found 8"},
        {kHeader + "0,0,0,0,0,0,0 ,x,\n", "line 2: expected 7 values, found 9"},
        {kHeader + "0,0,0,0,0,0,\n", "line 2: arg2 is not an integer: \"\""},
        {kHeader + "0,1.5,0,0,0,0,0\n", "line 2: x is not an integer: \"1.5\""},
        {kHeader + "0,1 5,0,0,0,0,0\n", "line 2: x is not an integer: \"1 5\""},
        {kHeader + "0,+1,0,0,0,0,0\n", "line 2: x is not an integer: \"+1\""},
        {kHeader + "0,0,,0,0,0,0\n", "line 2: y is not an integer: \"\""},
        {kHeader + ok + "\n# note\n\n0,0,x\n", "line 6: y is not an integer: \"x\""},
        {kHeader + ok + "0,0,32768,0,0,0,0\n", "line 3: y 32768 is outside -32768..32767"},
        {kHeader + "0,0,0,-1,0,0,0\n", "line 2: color -1 is outside 0..255"},
        {kHeader + "0,0,0,0,0,0,99999999999\n",
         "line 2: arg2 99999999999 is outside -32768..32767"},
        {kHeader + "5,0,0,0,0,0,0\n",
         "line 2: type 5 is not a stitch type (0, 1, 2, 3, 4, 6, 8 or 9)"},
        {kHeader + "7,0,0,0,0,0,0\n", "line 2: type 7 is not a stitch type"},
        {kHeader + "10,0,0,0,0,0,0\n", "line 2: type 10 is not a stitch type"},
        {kHeader + "256,0,0,0,0,0,0\n", "line 2: type 256 is not a stitch type"},
        {kHeader + "-1,0,0,0,0,0,0\n", "line 2: type -1 is not a stitch type"},
        {kHeader + "4294967297,0,0,0,0,0,0\n", "line 2: type 4294967297 is not a stitch type"},
        {kHeader + PaddedLine(kMaxCsvLineBytes + 1) + "\n", tooLong},
        {kHeader + PaddedLine(kMaxCsvLineBytes + 1), tooLong},
        {kHeader + "#" + std::string(kMaxCsvLineBytes, 'c') + "\n", tooLong},
        {kHeader + "0," + std::string(kMaxCsvLineBytes, '7') + ",0,0,0,0,0\n", tooLong},
        {std::string(kMaxCsvLineBytes + 1, ' ') + "\n" + kHeader, "line 1: longer than"},
    };
    for (const auto& c : cases) {
        Design back;
        // With a stitch already in the design, a length of 0 shows that a failed read clears what
        // the caller passed in.
        back.add(TevStitch());
        std::string error;
        EXPECT_FALSE(ReadStitchCsv(c.text, back, error)) << c.text;
        EXPECT_EQ(error.substr(0, c.error.size()), c.error) << c.text;
        EXPECT_EQ(back.length(), 0) << c.text;
    }
}

TEST(StitchCsv, AFailureIsPlacedAtTheStartOfItsLine) {
    // The offset counts the bytes before the line: 30 for the header, 15 for the stitch with its
    // "\r\n" and 1 for the blank line put the type 7 line at 46. If the text ends before a header,
    // the offset is its end, as with the 9 bytes of "# a note\n".
    const struct {
        std::string text;
        std::uint64_t offset;
    } cases[] = {
        {"", 0},
        {"# a note\n", 9},
        {"\ntype,x\n", 1},
        {kHeader + "0,0,0,0,0,0,0\r\n\n7,0,0,0,0,0,0\n", 46},
    };
    for (const auto& c : cases) {
        Design back;
        std::string error;
        // No case expects 99, so a reader that leaves the offset unset fails even where 0 is
        // right.
        std::uint64_t offset = 99;
        EXPECT_FALSE(ReadStitchCsv(c.text, back, error, offset)) << c.text;
        EXPECT_EQ(offset, c.offset) << c.text;
    }
}

// What a message quotes from the file cannot drive the terminal, and stays
// short whatever the file holds.
TEST(StitchCsv, MessagesQuoteTheFileSafely) {
    // Bytes that are not valid UTF-8 are shown one by one, while the valid pair c2 9b is the
    // control character U+009B and is shown as such. Its literal is split because "31" would be
    // taken as more hex digits of \x9b.
    const struct {
        std::string field;
        std::string quoted;
    } cases[] = {
        {"\x1b[2J", "\"\\x1b[2J\""},
        {"1\r2", "\"1\\r2\""},
        {"\xff\xfe", "\"\\xff\\xfe\""},
        {"\xc2\x9b"
         "31m",
         "\"\\u009b31m\""},
        {"é", "\"é\""},
        {std::string(1000, 'z'), "\"" + std::string(40, 'z') + "...\""},
    };
    for (const auto& c : cases) {
        Design back;
        std::string error;
        EXPECT_FALSE(ReadStitchCsv(kHeader + "0," + c.field + ",0,0,0,0,0\n", back, error));
        EXPECT_EQ(error, "line 2: x is not an integer: " + c.quoted);
    }
    Design back;
    std::string error;
    // A number of 1000 digits is reported as out of range, not as malformed, and is cut to 40
    // digits like quoted text.
    EXPECT_FALSE(
        ReadStitchCsv(kHeader + "0," + std::string(1000, '9') + ",0,0,0,0,0\n", back, error));
    EXPECT_EQ(error, "line 2: x " + std::string(40, '9') + "... is outside -32768..32767");
}

} // namespace
