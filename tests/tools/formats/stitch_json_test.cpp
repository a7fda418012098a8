/*
 * Checks the JSON form of a stitch list in memory, in both directions. The writer's text is
 * compared with exact strings, parsed by nlohmann::json as a second opinion, and read back into an
 * equal design. Tables then feed the reader unusual but valid texts, which must give one known
 * stitch, and faulty ones, which must give a message and an empty design, or the byte offset of
 * the fault.
 */
#include "tests/tools/formats/stitch_list_designs.h"
#include "tools/schiffli/formats/stitch_json.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

std::string Json(const Design& d) {
    // Old contents must be gone from the result, or the exact comparisons fail.
    TextBytes bytes = "left over";
    WriteStitchJson(d, bytes);
    return std::string(bytes.data(), bytes.size());
}

TEST(StitchJson, WritesOneObjectPerStitchAndReadsItBack) {
    Design one;
    one.add(MakeStitch(2, -1, 7, 3, 0xFE, 3, 0));
    // Code 0xFE comes out as the decimal 254, and x keeps its sign.
    EXPECT_EQ(Json(one), "{\"stitches\": [\n"
                         "  {\"type\":2,\"x\":-1,\"y\":7,\"color\":3,\"code\":254,\"arg1\":3,"
                         "\"arg2\":0}\n]}\n");
    EXPECT_EQ(Json(Design()), "{\"stitches\": []}\n");

    Design back;
    std::string error;
    ASSERT_TRUE(ReadStitchJson(Json(ExtremeDesign()), back, error)) << error;
    EXPECT_TRUE(back == ExtremeDesign());
}

TEST(StitchJson, EveryValueWritesInDecimalAndReadsBack) {
    const Design all = EveryValueDesign();
    const std::string text = Json(all);
    // A separate parser looks at the text because a mistake shared by this writer and reader would
    // survive the round trip. Only x and arg2 are compared this way; the read further down covers
    // the other fields.
    const nlohmann::json parsed = nlohmann::json::parse(text);
    ASSERT_EQ(parsed["stitches"].size(), std::size_t(all.length()));
    for (int i = 0; i < all.length(); ++i) {
        const nlohmann::json& s = parsed["stitches"][std::size_t(i)];
        // ASSERT ends the test at the first wrong stitch, where EXPECT could report up to 65536 of
        // them.
        ASSERT_EQ(s["x"].get<int>(), all[i].getPoint().x) << i;
        ASSERT_EQ(s["arg2"].get<int>(), all[i].getSaurer().arg2) << i;
    }
    Design back;
    std::string error;
    ASSERT_TRUE(ReadStitchJson(text, back, error)) << error;
    EXPECT_TRUE(back == all);
}

// The same list laid out by another writer reads as the same design.
TEST(StitchJson, ReadsAnyLayoutOfTheSameList) {
    const nlohmann::json parsed = nlohmann::json::parse(Json(ExtremeDesign()));
    // An indent of -1 gives a single line, 0 gives line breaks without indentation and 4 gives
    // both. The default nlohmann::json object also sorts its keys, so the reader meets arg1 first
    // instead of type.
    for (int indent : {-1, 0, 4}) {
        Design back;
        std::string error;
        ASSERT_TRUE(ReadStitchJson(parsed.dump(indent), back, error)) << indent << ": " << error;
        EXPECT_TRUE(back == ExtremeDesign()) << indent;
    }
}

TEST(StitchJson, AcceptsOtherKeysKeyOrderEscapesAndWhiteSpace) {
    // These 100000 nested arrays sit under a key the reader has to skip; a reader that called
    // itself for each level would need as many stack frames.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"other keys and key order", R"({"name": "rose", "meta": {"stitches": [1, {"a": []}]},
            "stitches": [{"arg2":7,"arg1":6,"code":5,"color":4,"y":3,"x":2,"type":1}],
            "after": [null, true, false, -1.5e+3, "\u00e9\ud83d\ude00\"\\"]})"},
        {"escaped keys", R"({"st\u0069tches":[{"t\u0079pe":1,"x":2,"y":3,"color":4,"code":5,)"
                         R"("arg1":6,"arg2":7}]})"},
        {"white space everywhere", "\r\n{ \"stitches\" :\t[ { \"type\" : 1 , \"x\" : 2 , \"y\" "
                                   ": 3 , \"color\" : 4 , \"code\" : 5 , \"arg1\" : 6 , "
                                   "\"arg2\" : 7 } ] }\n"},
        {"a byte order mark", "\xEF\xBB\xBF{\"stitches\":[{\"type\":1,\"x\":2,\"y\":3,\"color\":4,"
                              "\"code\":5,\"arg1\":6,\"arg2\":7}]}"},
        {"minus zero", R"({"stitches":[{"type":1,"x":2,"y":3,"color":4,"code":5,"arg1":6,)"
                       R"("arg2":7}], "z": -0})"},
        {"a deep value under another key",
         R"({"deep": )" + deep +
             R"(, "stitches":[{"type":1,"x":2,"y":3,"color":4,"code":5,"arg1":6,"arg2":7}]})"},
    };
    for (const auto& c : cases) {
        Design back;
        std::string error;
        EXPECT_TRUE(ReadStitchJson(c.text, back, error)) << c.what << ": " << error;
        EXPECT_TRUE(back == OneStitch()) << c.what;
    }
}

TEST(StitchJson, MalformedInputIsRefusedWithItsCause) {
    const std::string ok = R"({"type":0,"x":0,"y":0,"color":0,"code":0,"arg1":0,"arg2":0})";
    // This start is 14 bytes and ok is 59, so a text cut after both fails at byte 73. With a comma
    // added, the "]" at byte 74 stands where a value is due.
    const std::string list = R"({"stitches": [)";
    // In the case of the open string, the text runs on to the quote before stitches at byte 13, so
    // the fault shows at byte 14. Many stitch cases lack other keys, and some lack the closing
    // brackets, yet the bad value is what gets reported: it is checked when read, before missing
    // keys are. 1e2 is refused for its notation though its value is whole, and
    // 18446744073709551616 is 2^64, which would wrap to 0 in 64 bits.
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"", "not valid JSON at byte 0: expected a value"},
        {list + ok, "not valid JSON at byte 73: expected ',' or ']'"},
        {list + ok + ",]}", "not valid JSON at byte 74: expected a value"},
        {"{\"stitches\": []} x", "not valid JSON at byte 17: expected the end of the text"},
        {"{\"stitches\": [], }", "not valid JSON at byte 17: expected a key"},
        {"{\"stitches\" []}", "not valid JSON at byte 12: expected ':'"},
        {"{\"a\": 01, \"stitches\": []}", "not valid JSON at byte 7: expected ',' or '}'"},
        {"{\"a\": 1., \"stitches\": []}", "not valid JSON at byte 8: expected a digit"},
        {"{\"a\": tru, \"stitches\": []}", "not valid JSON at byte 6: expected a value"},
        {"{\"a\": \"\\x\", \"stitches\": []}", "not valid JSON at byte 8: an unknown escape"},
        {"{\"a\": \"\\ud800\", \"stitches\": []}", "not valid JSON at byte 13: a high surrogate"},
        {"{\"a\": \"\\udc00\", \"stitches\": []}", "not valid JSON at byte 13: a lone low"},
        {"{\"a\": \"\t\", \"stitches\": []}", "not valid JSON at byte 7: a control character"},
        {"{\"a\": \"\xc0\xaf\", \"stitches\": []}",
         "not valid JSON at byte 7: a string that is not"},
        {"{\"a\": [1, 2}, \"stitches\": []}", "not valid JSON at byte 11: expected ',' or ']'"},
        {"{\"a\": \"open, \"stitches\": []}", "not valid JSON at byte 14: expected ',' or '}'"},
        {"{\"a\": \"open", "not valid JSON at byte 11: the string does not end"},
        {"[]", "expected an object with a \"stitches\" array, found an array"},
        {"7", "expected an object with a \"stitches\" array, found a number"},
        {"{}", "expected an object with a \"stitches\" array"},
        {"{\"stitches\": {}}", "\"stitches\" must be an array, found an object"},
        {"{\"stitches\": 3}", "\"stitches\" must be an array, found a number"},
        {"{\"stitches\": [], \"stitches\": []}", "\"stitches\" appears twice"},
        {list + ok + ", 5]}", "stitches[1]: expected an object, found a number"},
        {list + ok + ", []]}", "stitches[1]: expected an object, found an array"},
        {R"({"stitches": [{"type":0,"x":0,"y":0,"color":0,"code":0,"arg1":0}]})",
         "stitches[0]: missing \"arg2\""},
        {R"({"stitches": [{}]})", "stitches[0]: missing \"type\""},
        {R"({"stitches": [{"type":0,"x":0,"y":0,"color":0,"code":0,"arg1":0,"arg2":0,"z":1}]})",
         "stitches[0]: unknown key \"z\""},
        {R"({"stitches": [{"type":0,"type":0}]})", "stitches[0]: \"type\" appears twice"},
        {R"({"stitches": [{"x":1.5}]})", "stitches[0]: \"x\" must be an integer, found a fraction"},
        {R"({"stitches": [{"x":1e2}]})", "stitches[0]: \"x\" must be an integer, found a fraction"},
        {R"({"stitches": [{"x":"1"}]})", "stitches[0]: \"x\" must be an integer, found a string"},
        {R"({"stitches": [{"x":[1]}]})", "stitches[0]: \"x\" must be an integer, found an array"},
        {R"({"stitches": [{"x":null}]})", "stitches[0]: \"x\" must be an integer, found null"},
        {R"({"stitches": [{"x":true}]})", "stitches[0]: \"x\" must be an integer, found a boolean"},
        {R"({"stitches": [{"color":256}]})", "stitches[0]: \"color\" 256 is outside 0..255"},
        {R"({"stitches": [{"x":-32769}]})", "stitches[0]: \"x\" -32769 is outside -32768..32767"},
        {R"({"stitches": [{"y":18446744073709551616}]})",
         "stitches[0]: \"y\" 18446744073709551616 is outside"},
        {list + ok + R"(, {"type":5})", "stitches[1]: \"type\" 5 is not a stitch type (0, 1, 2, "
                                        "3, 4, 6, 8 or 9)"},
        {list + ok + R"(, {"type":7})", "stitches[1]: \"type\" 7 is not a stitch type"},
        {list + R"({"type":10})", "stitches[0]: \"type\" 10 is not a stitch type"},
        {list + R"({"type":255,"x":0})", "stitches[0]: \"type\" 255 is not a stitch type"},
    };
    for (const auto& c : cases) {
        Design back;
        // The stitch put in here must be gone after the failure.
        back.add(TevStitch());
        std::string error;
        EXPECT_FALSE(ReadStitchJson(c.text, back, error)) << c.text;
        EXPECT_EQ(error.substr(0, c.error.size()), c.error) << c.text;
        EXPECT_EQ(back.length(), 0) << c.text;
    }
}

TEST(StitchJson, AFailureIsPlacedWhereItIsFound) {
    // A wrong value is placed at its first byte, and an unknown or repeated key at its opening
    // quote. A missing key has no place of its own, so the offset is that of the object's "{",
    // byte 14. In the last case the key takes bytes 15 to 17, then a colon and a blank put 1.5 at
    // byte 20.
    const struct {
        std::string text;
        std::uint64_t offset;
    } cases[] = {
        {"{\"stitches\": [}", 14},
        {"{\"stitches\": \"no\"}", 13},
        {"{\"stitches\": [], \"stitches\": []}", 17},
        {"{\"stitches\": [{\"type\": 0}]}", 14},
        {"{\"stitches\": [{\"type\": 0, \"z\": 0}]}", 26},
        {"{\"stitches\": [{\"x\": 1.5}]}", 20},
    };
    for (const auto& c : cases) {
        Design back;
        std::string error;
        std::uint64_t offset = 99;
        EXPECT_FALSE(ReadStitchJson(c.text, back, error, offset)) << c.text;
        EXPECT_EQ(offset, c.offset) << c.text << ": " << error;
    }
}

TEST(StitchJson, MessagesQuoteKeysSafely) {
    const struct {
        std::string key;
        std::string quoted;
    } cases[] = {
        {"\\u001b[2J", "\"\\x1b[2J\""},
        {"\\n", "\"\\n\""},
        {"\\u009b", "\"\\u009b\""},
        {"\\ud83d\\ude00", "\"\xf0\x9f\x98\x80\""},
        {std::string(1000, 'k'), "\"" + std::string(40, 'k') + "...\""},
    };
    for (const auto& c : cases) {
        Design back;
        std::string error;
        // The object lacks its required keys too, but the unknown key is met first and is the
        // fault named.
        EXPECT_FALSE(ReadStitchJson(R"({"stitches": [{")" + c.key + R"(": 0}]})", back, error));
        EXPECT_EQ(error, "stitches[0]: unknown key " + c.quoted);
    }
}

} // namespace
