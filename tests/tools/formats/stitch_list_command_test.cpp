/*
 * Runs the tool's check and convert commands on faulty stitch lists and compares exit code, output
 * streams and the files left behind.
 */
#include "tests/tools/tool_test.h"

namespace {

using StitchListCommandTest = ToolTest;

// A list the host could never have made is refused by every command that
// reads it, check included, with the line or stitch and the type.
TEST_F(StitchListCommandTest, TypesTheHostNeverGivesAreRefused) {
    WriteText("seven.csv", "type,x,y,color,code,arg1,arg2\n0,0,0,0,0,0,0\n7,110,110,0,0,0,0\n");
    WriteText("five.json", R"({"stitches": [{"type":5,"x":0,"y":0,"color":0,"code":0,)"
                           R"("arg1":0,"arg2":0}]})");
    // check reports on stdout with the offset first, convert on stderr with the file name first.
    // Offset 44 is the 30-byte header plus a 14-byte line; 22 is the byte of the 5 itself. An
    // empty expected string is found in any output, so it demands nothing of that stream.
    const struct {
        std::vector<std::string> args;
        std::string stdoutHas, stderrHas;
    } cases[] = {
        {{"check", "seven.csv"}, "44  problem  line 3: type 7 is not a stitch type", ""},
        {{"convert", "seven.csv", "out.pat"}, "", "seven.csv: line 3: type 7 is not a stitch type"},
        {{"check", "five.json"}, "22  problem  stitches[0]: \"type\" 5 is not a stitch type", ""},
        {{"convert", "five.json", "out.t15"}, "", "five.json: stitches[0]: \"type\" 5 is not"},
    };
    for (const auto& c : cases) {
        const ToolRun run = Run(c.args);
        EXPECT_EQ(run.exitCode, 1) << c.args[0] << " " << c.args[1];
        EXPECT_NE(run.out.find(c.stdoutHas), std::string::npos) << run.out;
        EXPECT_NE(run.err.find(c.stderrHas), std::string::npos) << run.err;
    }
    // Only the inputs remain: a refused convert leaves no output file.
    EXPECT_EQ(Listing(), (std::vector<std::string>{"five.json", "seven.csv"}));
}

TEST_F(StitchListCommandTest, WhatTheFileHoldsReachesTheTerminalEscaped) {
    WriteText("paint.csv", "type,x,y,color,code,arg1,arg2\n0,\x1b]0;owned\x07" +
                               std::string(1000, 'z') + ",0,0,0,0,0\n");
    const ToolRun run = Run({"convert", "paint.csv", "out.json"});
    EXPECT_EQ(run.exitCode, 1);
    // An escaped byte counts as one of the 40 quoted characters: 10 before the z's leave room for
    // 30.
    EXPECT_EQ(run.err, "schiffli: paint.csv: line 2: x is not an integer: \"\\x1b]0;owned\\x07" +
                           std::string(30, 'z') + "...\"\n");
}

} // namespace
