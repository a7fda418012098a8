/*
 * Runs the real tool on needle-pattern files and compares exit codes, printed text and written
 * bytes with exact expectations. The tests cover info, dump, check and convert between NPF, PSR
 * and JSON, and the refusals of commands that want a design. Tests on NPF input start from the
 * four patterns that WriteRows exports, whole, cut to a length or copied to another name; the
 * others write small JSON texts of their own. Round trips compare the bytes at both ends, so
 * whatever a conversion drops shows as a difference. Findings of check go to stdout, refusals and
 * warnings to stderr.
 */
#include "tests/tools/machine/needle_fixtures.h"
#include "tests/tools/tool_test.h"

#include <nlohmann/json.hpp>

#include <cstdlib>

namespace {

class NeedleFileCommandsTest : public ToolTest {
protected:
    // Regular 4/4, 8/4 and 12/4 patterns and an irregular one, as the
    // library exports them.
    void WriteRows() const {
        // The path says rows.npf, but the tests open the result as rows.NPF, so on a file system
        // that tells case apart the extension must be written in capitals there. The rapport
        // 0x0102 is 258 and has two different bytes: read in the wrong order it would show as 513.
        ExportNpf(Path("rows.npf"), {EveryNth(1), EveryNth(2), EveryNth(3, 1, 0x0102),
                                     OnlyNeedles({10, 12, 13, 17})});
    }
};

// Expected counts follow from WriteRows: needles 0 to 1006 in steps of 2 are 1006 / 2 + 1 = 504,
// and 1 to 1006 in steps of 3 are 1005 / 3 + 1 = 336. The irregular pattern 10, 12, 13, 17 has
// gaps of 2, 1 and 4 needles, so the closest pair starts at needle 12 and the widest gap is 4 *
// 27.07 = 108.28 mm.
TEST_F(NeedleFileCommandsTest, InfoNamesEachPatternsRepeat) {
    WriteRows();
    const ToolRun run = Run({"info", "rows.NPF"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Each text is looked for on its own, so lines between them may change, but lines within one
    // text must stay adjacent and in this order.
    for (const char* expected : {
             "format           NPF needle-pattern file\n",
             "size             512 bytes\n",
             "patterns         4\n",
             "pattern 0\n  needles        1008\n  working        1008: 0-1007\n"
             "  first working  0\n  last working   1007\n"
             "  repeat         every needle from needle 0 to 1007: 4/4, 27.07 mm\n"
             "  rapport        1\n",
             "  working        504: 0-1006/2\n",
             "  repeat         every 2nd needle from needle 0 to 1006: 8/4, 54.14 mm\n",
             "  working        336: 1-1006/3\n",
             "  repeat         every 3rd needle from needle 1 to 1006: 12/4, 81.21 mm\n"
             "  rapport        258\n",
             "pattern 3\n  needles        1008\n  working        4: 10,12-13,17\n"
             "  first working  10\n  last working   17\n"
             "  repeat         irregular: working needles 1 to 4 needles apart "
             "(27.07 to 108.28 mm), the closest at needle 12\n",
         })
        EXPECT_NE(run.out.find(expected), std::string::npos) << expected << "in:\n" << run.out;
}

TEST_F(NeedleFileCommandsTest, InfoJsonCarriesTheSame) {
    WriteRows();
    const ToolRun run = Run({"info", "rows.NPF", "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto info = nlohmann::json::parse(run.out);
    EXPECT_EQ(info["format"], "NPF needle-pattern file");
    EXPECT_EQ(info["gaugeMm"], 27.07);
    ASSERT_EQ(info["patterns"].size(), 4u);
    // Compares the whole object: a key added to or dropped from a pattern's JSON fails here, while
    // the order of keys does not matter. The quarters are four per needle, so 2 needles give 8/4.
    EXPECT_EQ(info["patterns"][1], nlohmann::json::parse(R"({"needles":1008,"rapport":1,
        "working":504,"workingRuns":"0-1006/2","firstWorking":0,"lastWorking":1006,
        "repeat":{"kind":"regular","from":0,"to":1006,
                  "every":{"needles":2,"mm":54.14,"quarters":"8/4"}}})"));
    // An exact comparison of doubles: the tool has to print 81.21 as such, without the rounding
    // tail that a product of 3 and 27.07 may carry.
    EXPECT_EQ(info["patterns"][2]["repeat"]["every"]["mm"], 81.21);
    EXPECT_EQ(info["patterns"][3]["repeat"], nlohmann::json::parse(R"({"kind":"irregular",
        "closest":{"needles":1,"mm":27.07,"quarters":"4/4"},
        "widest":{"needles":4,"mm":108.28,"quarters":"16/4"}})"));
    // A file of patterns only leaves the key out altogether instead of giving an empty list.
    EXPECT_FALSE(info.contains("records"));
}

TEST_F(NeedleFileCommandsTest, DumpGivesOneLinePerPatternAndCheckFindsNothing) {
    WriteRows();
    ToolRun run = Run({"dump", "rows.NPF"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // One string for all four lines, so they must follow each other without a gap. Each offset is
    // the pattern's index times the record size, as in 3 * 128 = 384.
    EXPECT_NE(run.out.find("\n0  (128 bytes)  pattern 0  rapport 1  working 0-1007\n"
                           "128  (128 bytes)  pattern 1  rapport 1  working 0-1006/2\n"
                           "256  (128 bytes)  pattern 2  rapport 258  working 1-1006/3\n"
                           "384  (128 bytes)  pattern 3  rapport 1  working 10,12-13,17\n"),
              std::string::npos)
        << run.out;
    run = Run({"check", "rows.NPF"});
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(run.out, "rows.NPF: no problems found\n");
}

TEST_F(NeedleFileCommandsTest, ACutFileIsAProblemAtItsOffsetAndInfoRefusesIt) {
    WriteRows();
    Bytes bytes = ReadBytes(Path("rows.NPF"));
    // 300 = 2 * 128 + 44: two whole records, then 44 bytes of a third that starts at byte 256.
    bytes.resize(300);
    WriteBytes(Path("cut.npf"), bytes);
    ToolRun run = Run({"check", "cut.npf"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "256  problem  the last record is cut short (44 of 128 bytes); the load "
                       "refuses the file\ncut.npf: 1 problem\n");
    // Unlike check, info prints nothing on stdout for a cut file; the reason goes to stderr with
    // the same offset.
    run = Run({"info", "cut.npf"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "schiffli: cut.npf: at byte 256: the last record is cut short (44 of 128 bytes)\n");
    // Dump also ends with 1, yet still lists the cut record, so its output has to reach stdout
    // before or despite the failure.
    run = Run({"dump", "cut.npf"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.out.find("\n256  (44 bytes)  too few for a whole record; the load refuses the "
                           "file\n"),
              std::string::npos)
        << run.out;
}

TEST_F(NeedleFileCommandsTest, FewerThanTwoRecordsAreANote) {
    WriteRows();
    Bytes bytes = ReadBytes(Path("rows.NPF"));
    // Exactly one whole record, so nothing is cut; the low count alone earns the note. A note,
    // unlike a problem, leaves the exit code at 0.
    bytes.resize(128);
    WriteBytes(Path("one.npf"), bytes);
    const ToolRun run = Run({"check", "one.npf"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "0  note  one pattern only; the library writes no file of fewer than two\n"
                       "one.npf: no problems, 1 note\n");
}

TEST_F(NeedleFileCommandsTest, NpfToJsonAndBackKeepsEveryByte) {
    WriteRows();
    // Values at the edges: the last needle alone, the largest 16-bit rapport, and a repeat that
    // ends at 1004 because the next needle, 1009, would lie past 1007.
    ExportNpf(Path("odd.npf"), {OnlyNeedles({1007}), EveryNth(5, 4, 0xFFFF)});
    for (const char* name : {"rows", "odd"}) {
        const std::string npf = std::string(name) + ".NPF";
        const std::string json = std::string(name) + ".json";
        const std::string back = std::string(name) + "-back.npf";
        ToolRun run = Run({"convert", npf, json});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        run = Run({"convert", json, back});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        // The way back must not warn either: a warning would mean that something was not kept.
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(ReadBytes(Path(back)), ReadBytes(Path(npf))) << name;
    }
    // Compared as parsed JSON, so layout is free. The rapport must come out unsigned, as 65535 and
    // not -1.
    const auto text = nlohmann::json::parse(ReadText("odd.json"));
    EXPECT_EQ(text, nlohmann::json::parse(R"({"patterns":[
        {"needles":1008,"rapport":1,"working":"1007"},
        {"needles":1008,"rapport":65535,"working":"4-1004/5"}]})"));
}

TEST_F(NeedleFileCommandsTest, PsrToJsonAndBackKeepsSpareBitsRapportAndRecords) {
    // Spare bits are those left over in the last byte of a pattern: 9 needles take two bytes, so
    // bits 9 to 15 are spare, and 1004 needles take 126 bytes, so 1004 to 1007 are. The rapport
    // 70000 needs more than 16 bits, and the negative arg2 shows whether the sign survives.
    WriteText("d.json", R"({"patterns": [
        {"needles": 9, "rapport": 70000, "working": "0, 8", "spare": "9,15"},
        {"needles": 1004, "rapport": 3, "working": "0-1003/2", "spare": "1005"}],
        "records": [{"value": 171, "code": 131, "arg1": 4660, "arg2": -2}]})");
    ToolRun run = Run({"convert", "d.json", "d.psr"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "d.json -> d.psr: 2 patterns, 1 record\n");
    // The first pattern as stored, low byte first: 70 11 01 00 is 0x11170 = 70000, and 09 00 00 00
    // is its needle count. The last two bytes are the needles: 01 is needle 0, and 83 sets bits 0,
    // 1 and 7 of the second byte, which are needle 8 and the spare bits 9 and 15.
    const Bytes psr = ReadBytes(Path("d.psr"));
    EXPECT_EQ(ToHex(Bytes(psr.begin() + 260, psr.begin() + 274)),
              "70 11 01 00 09 00 00 00 02 00 00 00 01 83");
    // The first JSON was written by hand, so the round trip starts from the PSR: its bytes must
    // come back through JSON made by the tool.
    ASSERT_EQ(Run({"convert", "d.psr", "d2.json"}).exitCode, 0);
    ASSERT_EQ(Run({"convert", "d2.json", "d2.psr"}).exitCode, 0);
    EXPECT_EQ(ReadBytes(Path("d2.psr")), psr);
    run = Run({"info", "d.psr"});
    for (const char* expected : {"  spare bits     9,15 (set above the last needle)\n",
                                 "records          1\n",
                                 "record 0         value 171, code 131, arg1 4660, arg2 -2\n"})
        EXPECT_NE(run.out.find(expected), std::string::npos) << expected << "in:\n" << run.out;
}

TEST_F(NeedleFileCommandsTest, ConversionsToNpfWarnOfWhatItCannotKeep) {
    WriteText("d.json", R"({"patterns": [
        {"needles": 1004, "rapport": 70000, "working": "0-1003/2"},
        {"needles": 1008, "rapport": 1, "working": "0-1007"}],
        "records": [{"value": 1, "code": 2, "arg1": 3, "arg2": 4}]})");
    const ToolRun run = Run({"convert", "d.json", "d.npf"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The whole of stderr is compared: pattern 1 fits the format and must give no warning. The low
    // 16 bits of 70000 are 70000 - 65536 = 4464. Losses like these warn but leave the exit code at
    // 0.
    EXPECT_EQ(run.err,
              "warning: d.npf: the machine record is not kept: the file holds patterns only\n"
              "warning: d.npf: pattern 0: 1004 needles come back as 1008\n"
              "warning: d.npf: pattern 0: the rapport 70000 comes back as 4464 (the file keeps "
              "16 bits)\n");
}

TEST_F(NeedleFileCommandsTest, ConversionsThatCannotBeMadeFailAndWriteNothing) {
    WriteRows();
    WriteText("one.json", R"({"patterns": [{"needles": 1008, "rapport": 1, "working": "0"}]})");
    // The first pattern is fine and the second is not, so the message must name index 1.
    WriteText("small.json", R"({"patterns": [{"needles": 1008, "rapport": 1, "working": ""},
        {"needles": 1000, "rapport": 1, "working": ""}]})");
    WriteText("zero.json", R"({"patterns": [{"needles": 0, "rapport": 1, "working": ""}]})");
    WriteText("far.json", R"({"patterns": [{"needles": 8, "rapport": 1, "working": "8"}]})");
    WriteText("key.json", R"({"patterns": [{"needles": 8, "rapport": 1, "working": "", "x": 1}]})");
    WriteText("stitches.json", R"({"stitches": []})");
    // The text also breaks off unclosed: the depth limit has to stop the reader before it meets
    // the end of the text, or another message would come out.
    WriteText("deep.json", R"({"patterns": [{"needles": )" + std::string(100, '['));
    WriteText("outer.json", R"({"x": [1], "patterns": []})");
    WriteText("list.json", R"({"patterns": {"needles": 8}})");
    WriteText("nested.json", R"({"patterns": [{"needles": [8], "rapport": 1, "working": ""}]})");
    const struct {
        std::vector<std::string> args;
        std::string error;
    } cases[] = {
        {{"one.json", "out.npf"}, "out.npf: a needle-pattern file needs at least two patterns"},
        {{"small.json", "out.npf"},
         "out.npf: pattern 1 has 1000 needles; a needle-pattern file stores 1008"},
        {{"zero.json", "out.psr"}, "out.psr: pattern 0 has no needles"},
        {{"far.json", "out.psr"}, "far.json: patterns[0]: \"working\": '8' is outside 0-7"},
        {{"key.json", "out.psr"}, "key.json: patterns[0]: unknown key \"x\""},
        {{"stitches.json", "out.npf"}, "stitches.json: expected an object with a \"patterns\""},
        {{"deep.json", "out.npf"}, "deep.json: nested more than 64 levels deep"},
        {{"outer.json", "out.npf"}, "outer.json: the outer object: unknown key \"x\""},
        {{"list.json", "out.npf"}, "list.json: \"patterns\" must be an array"},
        {{"nested.json", "out.npf"}, "nested.json: patterns[0]: \"needles\" must be an integer"},
        {{"rows.NPF", "out.t15"}, "out.t15: needle patterns convert between .npf, .psr and .json"},
        {{"rows.NPF", "out.csv"}, "out.csv: needle patterns convert between"},
        {{"missing.npf", "out.json"}, "missing.npf: no such file"},
    };
    // Each error is matched at the start of stderr only, so a case may leave out the end of a long
    // message. The cases share one folder and a few output names, so a file left by one would also
    // fail later cases with the same name.
    for (const auto& c : cases) {
        const ToolRun run = Run({"convert", c.args[0], c.args[1]});
        EXPECT_EQ(run.exitCode, 1) << c.args[0];
        EXPECT_EQ(run.err.rfind("schiffli: " + c.error, 0), 0u) << run.err;
        EXPECT_FALSE(std::filesystem::exists(Path(c.args[1]))) << c.args[1];
    }
}

TEST_F(NeedleFileCommandsTest, DesignCommandsSayTheFileHoldsNoDesign) {
    WriteRows();
    // The first list spells out its type because the loop cannot deduce one from nested braces
    // alone.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"render", "rows.NPF", "out.svg"},
          {"batch", "rows.NPF", "--to", "pat"}}) {
        const ToolRun run = Run(args);
        EXPECT_NE(run.exitCode, 0) << args[0];
        EXPECT_NE(run.err.find("rows.NPF: holds needle patterns, not a design"), std::string::npos)
            << args[0] << ": " << run.err;
    }
}

TEST_F(NeedleFileCommandsTest, NamesOtherThanTheLibrarysLeaveNoCopyBehind) {
    WriteRows();
    std::filesystem::copy_file(Path("rows.NPF"), Path("lower.npf"));
    std::filesystem::create_directory(Path("tmp"));
    // Declared outside the block so that the results outlast the guard, which lives only while the
    // two commands run.
    ToolRun info, convert;
    {
        const TemporaryFolderAs temporary(Path("tmp"));
        info = Run({"info", "lower.npf"});
        convert = Run({"convert", "lower.npf", "again.Npf"});
    }
    EXPECT_EQ(info.exitCode, 0) << info.err;
    EXPECT_EQ(convert.exitCode, 0) << convert.err;
    // The output keeps the mixed-case extension it was asked for, with the same bytes as the file
    // the library wrote.
    EXPECT_EQ(ReadBytes(Path("again.Npf")), ReadBytes(Path("rows.NPF")));
    EXPECT_TRUE(std::filesystem::is_empty(Path("tmp")));
}

} // namespace
