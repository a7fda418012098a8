#include "schiffli/dst/dst_header.h"

#include "tests/support/test_files.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Text(const DstHeaderBytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

std::string Padded(const std::string& fields) {
    return fields + std::string(kDstHeaderSize - fields.size(), ' ');
}

TEST(DstHeader, FormatsEveryFieldByteExact) {
    DstHeader h;
    h.label = "rose";
    h.stitchCount = 5;
    h.colorCount = 1;
    h.maxX = 150;
    h.maxY = 10;
    h.minY = 20;
    h.lastX = 150;
    h.lastY = -10;
    EXPECT_EQ(Text(FormatDstHeader(h)),
              Padded("LA:rose            \rST:      5\rCO:  1\r+X:  150\r-X:    0\r"
                     "+Y:   10\r-Y:   20\rAX:+  150\rAY:-   10\rMX:+    0\rMY:+    0\r"
                     "PD:******\r\x1a"));
}

TEST(DstHeader, KeepsValuesInsideTheirFields) {
    DstHeader h;
    h.label = "a long design name\rwith a CR";
    h.stitchCount = 123456789;
    h.colorCount = 1000;
    h.lastX = -65535;
    const std::string text = Text(FormatDstHeader(h));
    EXPECT_EQ(text.substr(0, 20), "LA:a long design na\r");
    EXPECT_EQ(text.substr(20, 11), "ST:9999999\r");
    EXPECT_EQ(text.substr(31, 7), "CO:999\r");
    EXPECT_EQ(text.substr(74, 10), "AX:-65535\r");

    h.label = "Gr\xc3\xb6\xc3\x9f"
              "e\x01";
    EXPECT_EQ(Text(FormatDstHeader(h)).substr(0, 20), "LA:Gr__e_          \r");
}

TEST(DstHeader, ParsesWhatItFormats) {
    DstHeader h;
    h.label = "logo";
    h.stitchCount = 1234567;
    h.colorCount = 12;
    h.maxX = 1;
    h.minX = 2;
    h.maxY = 3;
    h.minY = 4;
    h.lastX = -5;
    h.lastY = 6;
    const DstHeaderBytes bytes = FormatDstHeader(h);
    const DstParsedHeader p = ParseDstHeader(bytes.data());
    EXPECT_TRUE(p.hasLabel);
    EXPECT_EQ(p.label, "logo");
    const long expected[] = {1234567, 12, 1, 2, 3, 4, -5, 6, 0, 0};
    for (std::size_t i = kDstStitchCount; i <= kDstPrevY; ++i)
        EXPECT_EQ(p.values[i], expected[i - kDstStitchCount]) << kDstFields[i].key;
}

TEST(DstHeader, ReadsWhatOtherWritersPutAndRefusesTheRest) {
    DstHeader h;
    h.label = "tulip";
    DstHeaderBytes bytes = FormatDstHeader(h);
    auto put = [&](std::size_t offset, const std::string& s) {
        std::copy(s.begin(), s.end(), bytes.begin() + long(offset));
    };
    put(8, std::string(11, '\0')); // label ended by NULs
    put(23, "0000042");            // zero padding
    put(34, "abc");
    put(77, "+150  "); // sign without blanks, blanks behind
    put(87, "--  10");
    const DstParsedHeader p = ParseDstHeader(bytes.data());
    EXPECT_EQ(p.label, "tulip");
    EXPECT_EQ(p.values[kDstStitchCount], 42);
    EXPECT_FALSE(p.values[kDstColorCount]);
    EXPECT_EQ(p.values[kDstLastX], 150);
    EXPECT_FALSE(p.values[kDstLastY]);

    bytes[kDstFields[kDstMaxX].offset] = '*';       // key broken
    bytes[DstFieldEnd(kDstFields[kDstMinX])] = ' '; // CR missing: -X: runs on over +Y:
    const DstParsedHeader q = ParseDstHeader(bytes.data());
    EXPECT_FALSE(q.values[kDstMaxX]);
    EXPECT_FALSE(q.values[kDstMinX]);
    EXPECT_FALSE(q.values[kDstMaxY]);
    EXPECT_EQ(q.values[kDstMinY], 0);

    const Bytes garbage(kDstHeaderSize, 'x');
    const DstParsedHeader g = ParseDstHeader(garbage.data());
    EXPECT_FALSE(g.hasLabel);
    EXPECT_EQ(g.label, "");
    for (const auto& v : g.values)
        EXPECT_FALSE(v);
}

TEST(DstHeader, FindsEachFieldByItsKeyWhereverTheFieldBeforeEnds) {
    const struct {
        const char* what;
        std::string fields;
        std::string label;
        long stitches;
        std::size_t stitchesAt;
        long lastY;
    } cases[] = {
        {"label of 20 characters", "LA:twenty characters\rST:     12\rAY:-    5\r\x1a",
         "twenty characters", 12, 21, -5},
        {"short label, fields in another order", "LA:x\rAY:+    7\rST:3\r\x1a", "x", 3, 15, 7},
        {"label ended by a NUL", std::string("LA:ab\0cd\rST:  1\r\x1a", 17), "ab", 1, 9, 0},
        {"key twice: the first counts", "ST:  2\rST:  3\rLA:late\r\x1a", "late", 2, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = Padded(c.fields);
        const DstParsedHeader p =
            ParseDstHeader(reinterpret_cast<const unsigned char*>(text.data()));
        EXPECT_TRUE(p.hasLabel);
        EXPECT_EQ(p.label, c.label);
        EXPECT_EQ(p.values[kDstStitchCount], c.stitches);
        EXPECT_EQ(p.offsets[kDstStitchCount], c.stitchesAt);
        EXPECT_EQ(p.values[kDstLastY].value_or(0), c.lastY);
        EXPECT_FALSE(p.values[kDstMaxX]);
        EXPECT_EQ(p.offsets[kDstMaxX], kDstFields[kDstMaxX].offset);
    }
}

// A field that would run past the end-of-text byte, or a number too long to
// be one, is not read.
TEST(DstHeader, ValuesMustEndAtTheirCr) {
    std::string unclosed(kDstHeaderSize, ' ');
    unclosed.replace(0, 6, "ST:  5");
    EXPECT_FALSE(ParseDstHeader(reinterpret_cast<const unsigned char*>(unclosed.data()))
                     .values[kDstStitchCount]);
    const std::string longNumber = Padded("ST:" + std::string(40, '9') + "\r\x1a");
    EXPECT_FALSE(ParseDstHeader(reinterpret_cast<const unsigned char*>(longNumber.data()))
                     .values[kDstStitchCount]);
}

} // namespace
