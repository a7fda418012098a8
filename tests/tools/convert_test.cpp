/*
 * Runs the convert command between CSV and JSON and checks what it leaves on disk. Success is
 * judged by comparing the resulting text or file mode, failure by the exit code, part of the
 * message and a listing of the folder. The listing matters because a failed run must neither
 * create a target nor alter one that was there.
 */
#include "tests/tools/tool_test.h"

#include <sys/stat.h>

namespace {

// The last row holds both ends of the 16-bit range and the third a machine code with an argument,
// so a value cut short or a column dropped on the way shows in the round trip.
const char kCsv[] = "type,x,y,color,code,arg1,arg2\n"
                    "1,0,0,0,0,0,0\n"
                    "0,10,-20,0,0,0,0\n"
                    "2,10,-20,1,254,1,0\n"
                    "0,-32768,32767,1,0,0,0\n";

using ConvertTest = ToolTest;

TEST_F(ConvertTest, StitchListsGoBothWaysUnchanged) {
    WriteText("a.csv", kCsv);
    // The spellings b.JSON and, below, c.Csv show that an extension is recognised in any case.
    ToolRun run = Run({"convert", "a.csv", "b.JSON"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("4 stitches"), std::string::npos) << run.out;
    run = Run({"convert", "b.JSON", "c.Csv"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadText("c.Csv"), kCsv);
}

TEST_F(ConvertTest, ReplacesAnExistingTargetKeepingItsPermissions) {
    WriteText("a.csv", kCsv);
    WriteText("b.csv", "old");
    ::chmod(Path("b.csv").c_str(), 0640);
    ASSERT_EQ(Run({"convert", "a.csv", "b.csv"}).exitCode, 0);
    EXPECT_EQ(ReadText("b.csv"), kCsv);
    // The word struct is needed here, because stat is also the name of the function called next.
    struct stat st;
    ASSERT_EQ(::stat(Path("b.csv").c_str(), &st), 0);
    // The mask drops the file type bits, which st_mode holds beside the permissions.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // A temporary file left beside the target would show up here.
    EXPECT_EQ(Listing(), (std::vector<std::string>{"a.csv", "b.csv"}));
}

TEST_F(ConvertTest, FailuresSayWhyAndLeaveNoFile) {
    WriteText("a.csv", kCsv);
    WriteText("bad.csv", "type,x,y,color,code,arg1,arg2\n0,0,0\n");
    WriteText("empty.csv", "type,x,y,color,code,arg1,arg2\n");
    WriteText("a.txt", kCsv);
    // The folder carries a known extension, so it is refused for being a folder and not for its
    // name, both as input and as target.
    std::filesystem::create_directory(Path("dir.csv"));
    // Exit code 1 stands for a file that cannot be read or written, 2 for arguments that are wrong
    // in themselves. The value 2147483648 is one above the largest signed 32-bit integer, and 1x
    // would pass if parsing merely stopped at the first character that is no digit.
    const struct {
        std::vector<std::string> args;
        int exitCode;
        std::string error;
    } cases[] = {
        {{"convert", "missing.csv", "out.json"}, 1, "missing.csv: cannot open: No such file"},
        {{"convert", "a.txt", "out.json"}, 1, "a.txt: unknown extension .txt"},
        {{"convert", "a.csv", "out.txt"}, 1, "out.txt: unknown extension .txt"},
        {{"convert", "a.csv", "out"}, 1, "out: no extension"},
        {{"convert", "bad.csv", "out.json"}, 1, "bad.csv: line 2: expected 7 values, found 3"},
        {{"convert", "empty.csv", "out.json"}, 1, "empty.csv: the design has no stitches"},
        {{"convert", "dir.csv", "out.json"}, 1, "dir.csv: is a folder"},
        {{"convert", "a.csv", "dir.csv"}, 1, "dir.csv: is a folder"},
        {{"convert", "a.csv", "no/out.json"}, 1, "no/out.json: cannot write: the folder no does"},
        {{"convert", "a.csv", "out.json", "--setting", "MAX=1"}, 2, "MAX=1: unknown key"},
        {{"convert", "a.csv", "out.json", "--setting", "MAX_STITCH"}, 2, "expected KEY=VALUE"},
        {{"convert", "a.csv", "out.json", "--setting", "MAX_STITCH=1x"}, 2, "not a 32-bit integer"},
        {{"convert", "a.csv", "out.json", "--setting", "MAX_STITCH=2147483648"},
         2, "not a 32-bit integer"},
        {{"convert", "a.csv"}, 2, "OUT is required"},
        {{"convert", "a.csv", "out.json", "extra"}, 2, "extra"},
    };
    for (const auto& c : cases) {
        const ToolRun run = Run(c.args);
        // The case without an output has two arguments, so args[2] may be read only after the size
        // is checked.
        const std::string label = c.args[1] + " " + (c.args.size() > 2 ? c.args[2] : "");
        EXPECT_EQ(run.exitCode, c.exitCode) << label << ": " << run.err;
        EXPECT_NE(run.err.find(c.error), std::string::npos) << label << " gave: " << run.err;
        EXPECT_EQ(run.out, "") << label;
        // These are the entries set up above. Listing them after every case ties a leftover file
        // to the command that made it.
        EXPECT_EQ(Listing(),
                  (std::vector<std::string>{"a.csv", "a.txt", "bad.csv", "dir.csv", "empty.csv"}))
            << label;
    }
}

TEST_F(ConvertTest, FailedConversionLeavesAnExistingTargetAsItWas) {
    // This is well-formed JSON whose first stitch lacks a field, so the failure comes from the
    // content and not from opening or parsing the file.
    WriteText("bad.json", "{\"stitches\": [{\"x\": 1}]}");
    WriteText("out.csv", "precious");
    const ToolRun run = Run({"convert", "bad.json", "out.csv"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("bad.json: stitches[0]: missing \"type\""), std::string::npos)
        << run.err;
    EXPECT_EQ(ReadText("out.csv"), "precious");
    EXPECT_EQ(Listing(), (std::vector<std::string>{"bad.json", "out.csv"}));
}

TEST_F(ConvertTest, SettingsAreAcceptedInAnyCaseAndRepeatable) {
    WriteText("a.csv", kCsv);
    // Settings stand before and between the file names, one of them in lower case. The negative
    // number is part of its KEY=VALUE argument, so its minus sign does not begin an option.
    const ToolRun run = Run({"convert", "--setting", "max_stitch=60", "a.csv", "--setting",
                             "BORER_OFFSET_X=-50", "b.json"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
}

} // namespace
