/*
 * Checks both forms of a stitch list, CSV and JSON, through standard string streams. Two helpers
 * turn a design into text, and the tests compare that text exactly or feed it back to the reader
 * and compare designs. Tables of faulty texts then check that the reader fails, names the cause
 * and leaves the design empty. The designs are built here by a helper that fills one stitch from
 * plain numbers.
 */
#include "tools/schiffli/formats/stitch_csv.h"
#include "tools/schiffli/formats/stitch_json.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

const char kHeader[] = "type,x,y,color,code,arg1,arg2\n";

// type, color and code are cut to one byte, so callers must stay within 0..255; 256 would be
// stored as 0.
TevStitch MakeStitch(int type, short x, short y, int color, int code, short arg1, short arg2) {
    TevStitch s;
    s.setFlags(static_cast<unsigned char>(type));
    s.setPoint(TevCoord<short>(x, y));
    s.setColor(static_cast<unsigned char>(color));
    // The code and its two arguments are set together as one record, so it is filled before it is
    // handed over.
    TevSaurer record;
    record.code = static_cast<std::uint8_t>(code);
    record.arg1 = arg1;
    record.arg2 = arg2;
    s.setSaurer(record);
    return s;
}

// Every field at both ends of its range.
Design ExtremeDesign() {
    Design d;
    d.add(MakeStitch(0, 0, 0, 0, 0, 0, 0));
    d.add(MakeStitch(255, -32768, 32767, 255, 255, -32768, 32767));
    // The signed fields swap ends against the stitch before, so x, y, arg1 and arg2 each meet both
    // -32768 and 32767. The low end of the byte fields comes from the all-zero stitch.
    d.add(MakeStitch(9, 32767, -32768, 19, 0xFE, 32767, -32768));
    return d;
}

std::string Csv(const Design& d) {
    std::ostringstream out;
    WriteStitchCsv(out, d);
    return out.str();
}

std::string Json(const Design& d) {
    std::ostringstream out;
    WriteStitchJson(out, d);
    return out.str();
}

TEST(StitchCsv, WritesHeaderAndOneLinePerStitch) {
    EXPECT_EQ(Csv(ExtremeDesign()), std::string(kHeader) + "0,0,0,0,0,0,0\n"
                                                           "255,-32768,32767,255,255,-32768,32767\n"
                                                           "9,32767,-32768,19,254,32767,-32768\n");
}

TEST(StitchCsv, ReadsBackWhatItWrites) {
    // The stream holds its own copy of the text, so the temporary string may go away before the
    // read.
    std::istringstream in(Csv(ExtremeDesign()));
    Design back;
    std::string error;
    ASSERT_TRUE(ReadStitchCsv(in, back, error)) << error;
    EXPECT_TRUE(back == ExtremeDesign());
}

TEST(StitchCsv, AcceptsCrLfLineEnds) {
    // If the "\r" stayed on the line, the last header name would be "arg2\r" and the last value
    // "7\r", and neither would match.
    std::istringstream in("type,x,y,color,code,arg1,arg2\r\n1,2,3,4,5,6,7\r\n");
    Design back;
    std::string error;
    ASSERT_TRUE(ReadStitchCsv(in, back, error)) << error;
    // ASSERT stops here on a wrong length, so back[0] below is read only when that stitch exists.
    ASSERT_EQ(back.length(), 1);
    EXPECT_TRUE(back[0] == MakeStitch(1, 2, 3, 4, 5, 6, 7));
}

TEST(StitchCsv, MalformedLineNamesItsNumberAndLeavesNothing) {
    // These cases expect a blank line after the stitches to be an error, and a blank before a
    // value to make it no integer. 32768 and 256 are one past the top of their ranges and -1 is
    // one below the bottom of color's. 99999999999 does not fit in 32 bits, yet it must be
    // reported as outside the range with its digits unchanged.
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"", "line 1: expected the header"},
        {"type,x,y,colour,code,arg1,arg2\n", "line 1: expected the header"},
        {"0,0,0,0,0,0,0\n", "line 1: expected the header"},
        {std::string(kHeader) + "0,0,0,0,0,0\n", "line 2: expected 7 values, found 6"},
        {std::string(kHeader) + "0,0,0,0,0,0,0,0\n", "line 2: expected 7 values, found 8"},
        {std::string(kHeader) + "0,0,0,0,0,0,0\n\n", "line 3: empty line"},
        {std::string(kHeader) + "0,1.5,0,0,0,0,0\n", "line 2: x is not an integer: \"1.5\""},
        {std::string(kHeader) + "0, 1,0,0,0,0,0\n", "line 2: x is not an integer"},
        {std::string(kHeader) + "0,0,,0,0,0,0\n", "line 2: y is not an integer"},
        {std::string(kHeader) + "0,0,0,0,0,0,0\n0,0,32768,0,0,0,0\n",
         "line 3: y 32768 is outside -32768..32767"},
        {std::string(kHeader) + "256,0,0,0,0,0,0\n", "line 2: type 256 is outside 0..255"},
        {std::string(kHeader) + "0,0,0,-1,0,0,0\n", "line 2: color -1 is outside 0..255"},
        {std::string(kHeader) + "0,0,0,0,0,0,99999999999\n", "line 2: arg2 99999999999 is outside"},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.text);
        Design back;
        // The design is given a stitch first, so the length check below proves that the failed
        // read removed it.
        back.add(TevStitch());
        std::string error;
        EXPECT_FALSE(ReadStitchCsv(in, back, error)) << c.text;
        // The expected text may stand anywhere in the message, which lets the table give only the
        // part that matters.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " gave: " << error;
        EXPECT_EQ(back.length(), 0) << c.text;
    }
}

TEST(StitchJson, WritesOneObjectPerStitchAndReadsItBack) {
    Design one;
    one.add(MakeStitch(2, -1, 7, 3, 0xFE, 3, 0));
    EXPECT_EQ(Json(one), "{\"stitches\": [\n"
                         "  {\"type\":2,\"x\":-1,\"y\":7,\"color\":3,\"code\":254,\"arg1\":3,"
                         "\"arg2\":0}\n]}\n");
    // Without stitches the brackets close on the same line; the line breaks seen above come with
    // the first object.
    EXPECT_EQ(Json(Design()), "{\"stitches\": []}\n");

    std::istringstream in(Json(ExtremeDesign()));
    Design back;
    std::string error;
    ASSERT_TRUE(ReadStitchJson(in, back, error)) << error;
    EXPECT_TRUE(back == ExtremeDesign());
}

TEST(StitchJson, IgnoresOtherKeysOfTheOuterObjectAndKeyOrder) {
    // The inner "stitches" under "meta" belongs to another object and must not count as a
    // duplicate. The stitch has its keys in reverse, so getting 1 to 7 back in their places shows
    // that values go by key and not by position.
    std::istringstream in(R"({"name": "rose", "meta": {"stitches": [1, {"a": []}]},
        "stitches": [{"arg2":7,"arg1":6,"code":5,"color":4,"y":3,"x":2,"type":1}],
        "after": [null, true, 1.5]})");
    Design back;
    std::string error;
    ASSERT_TRUE(ReadStitchJson(in, back, error)) << error;
    ASSERT_EQ(back.length(), 1);
    EXPECT_TRUE(back[0] == MakeStitch(1, 2, 3, 4, 5, 6, 7));
}

TEST(StitchJson, MalformedInputIsRefusedWithItsCause) {
    // A complete valid stitch, put before a faulty one so that the message must carry index 1
    // instead of 0.
    const std::string ok = R"({"type":0,"x":0,"y":0,"color":0,"code":0,"arg1":0,"arg2":0})";
    // Several objects here have a second fault, the missing keys, but the repeated key or bad
    // value is the one expected. 18446744073709551615 is 2^64 - 1, which would turn into -1 as a
    // signed 64-bit number and so pass for a valid y; it has to be refused before such a
    // conversion.
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"", "not valid JSON"},
        {"{\"stitches\": [" + ok, "not valid JSON"},
        {"{\"stitches\": []} x", "not valid JSON"},
        {"[]", "expected an object with a \"stitches\" array"},
        {"{}", "expected an object with a \"stitches\" array"},
        {"{\"stitches\": {}}", "\"stitches\" must be an array"},
        {"{\"stitches\": 3}", "\"stitches\" must be an array"},
        {"{\"stitches\": [], \"stitches\": []}", "\"stitches\" appears twice"},
        {"{\"stitches\": [" + ok + ", 5]}", "stitches[1]: expected an object"},
        {"{\"stitches\": [" + ok + ", []]}", "stitches[1]: expected an object"},
        {R"({"stitches": [{"type":0,"x":0,"y":0,"color":0,"code":0,"arg1":0}]})",
         "stitches[0]: missing \"arg2\""},
        {R"({"stitches": [{"type":0,"x":0,"y":0,"color":0,"code":0,"arg1":0,"arg2":0,"z":1}]})",
         "stitches[0]: unknown key \"z\""},
        {R"({"stitches": [{"type":0,"type":0}]})", "stitches[0]: \"type\" appears twice"},
        {R"({"stitches": [{"x":1.5}]})", "stitches[0]: \"x\" must be an integer, found a fraction"},
        {R"({"stitches": [{"x":"1"}]})", "stitches[0]: \"x\" must be an integer, found a string"},
        {R"({"stitches": [{"x":[1]}]})", "stitches[0]: \"x\" must be an integer, found an array"},
        {R"({"stitches": [{"x":null}]})", "stitches[0]: \"x\" must be an integer, found null"},
        {R"({"stitches": [{"color":256}]})", "stitches[0]: \"color\" 256 is outside 0..255"},
        {R"({"stitches": [{"x":-32769}]})", "stitches[0]: \"x\" -32769 is outside"},
        {R"({"stitches": [{"y":18446744073709551615}]})", "stitches[0]: \"y\""},
    };
    for (const auto& c : cases) {
        // Reading uses up a stream, so each case gets a new one.
        std::istringstream in(c.text);
        Design back;
        back.add(TevStitch());
        std::string error;
        EXPECT_FALSE(ReadStitchJson(in, back, error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " gave: " << error;
        EXPECT_EQ(back.length(), 0) << c.text;
    }
}

} // namespace
