#include "tests/tools/tool_test.h"

namespace {

using UsageTest = ToolTest;

TEST_F(UsageTest, EachUsageErrorIsOneLineInTheOrderTyped) {
    WriteText("a.csv", "type,x,y,color,code,arg1,arg2\n0,0,0,0,0,0,0\n");
    const auto unknownTo = [](const std::string& name) {
        return "schiffli: batch: --to " + name +
               ": unknown format (known: t15, pat, csv, json, dst, exp, jef, pes) (see schiffli "
               "batch --help)";
    };
    const struct {
        std::vector<std::string> args;
        std::string line;
    } cases[] = {
        {{"convert"}, "schiffli: convert: IN is required (see schiffli convert --help)"},
        {{"convert", "a.csv", "b.csv", "c", "d"},
         "schiffli: convert: unexpected arguments c d (see schiffli convert --help)"},
        {{"convert", "--first", "--second", "a.csv", "b.csv"},
         "schiffli: convert: unknown options --first --second (see schiffli convert --help)"},
        {{"frobnicate"}, "schiffli: unknown command frobnicate (see schiffli --help)"},
        {{"--bogus"}, "schiffli: unknown option --bogus (see schiffli --help)"},
        {{"batch", "a.csv", "--to", "pat", "--jobs", "0"},
         "schiffli: batch: --jobs: Value 0 not in range 1 to 1024 (see schiffli batch --help)"},
        {{"batch", "a.csv", "--to", "png"},
         "schiffli: batch: --to png: unknown format (known: t15, pat, csv, json, dst, exp, jef, "
         "pes) "
         "(see schiffli batch --help)"},
        // Named as a file of the format is, but a dot or a folder names no format.
        {{"batch", "a.csv", "--to", "t15.dst"}, unknownTo("t15.dst")},
        {{"batch", "a.csv", "--to", "out/dst"}, unknownTo("out/dst")},
        {{"batch", "a.csv", "--to", "."}, unknownTo(".")},
        {{"info", "a.csv", "--setting", "MAX_STITCH=x"},
         "schiffli: info: --setting MAX_STITCH=x: the value is not a 32-bit integer "
         "(see schiffli info --help)"},
    };
    for (const auto& c : cases) {
        const ToolRun run = Run(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.line;
        EXPECT_EQ(run.err, c.line + "\n");
        EXPECT_EQ(run.out, "");
    }
}

TEST_F(UsageTest, NoArgumentsPrintTheUsageOnStderr) {
    const ToolRun run = Run({});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("Usage: schiffli"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("convert"), std::string::npos) << run.err;
}

} // namespace
