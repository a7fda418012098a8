#include "tests/tools/tool_test.h"

#include <sys/stat.h>

namespace {

const char kCsv[] = "type,x,y,color,code,arg1,arg2\n"
                    "1,0,0,0,0,0,0\n"
                    "0,10,-20,0,0,0,0\n"
                    "2,10,-20,1,254,1,0\n"
                    "0,-32768,32767,1,0,0,0\n";

using ConvertTest = ToolTest;

TEST_F(ConvertTest, StitchListsGoBothWaysUnchanged) {
    WriteText("a.csv", kCsv);
    ToolRun run = Run({"convert", "a.csv", "b.JSON"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find(": 4 records, "), std::string::npos) << run.out;
    run = Run({"convert", "b.JSON", "c.Csv"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadText("c.Csv"), kCsv);
}

#if !defined(_WIN32) // permission bits
TEST_F(ConvertTest, ReplacesAnExistingTargetKeepingItsPermissions) {
    WriteText("a.csv", kCsv);
    WriteText("b.csv", "old");
    ::chmod(Path("b.csv").c_str(), 0640);
    ASSERT_EQ(Run({"convert", "a.csv", "b.csv"}).exitCode, 0);
    EXPECT_EQ(ReadText("b.csv"), kCsv);
    struct stat st;
    ASSERT_EQ(::stat(Path("b.csv").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(Listing(), (std::vector<std::string>{"a.csv", "b.csv"}));
}
#endif

TEST_F(ConvertTest, FailuresSayWhyAndLeaveNoFile) {
    WriteText("a.csv", kCsv);
    WriteText("bad.csv", "type,x,y,color,code,arg1,arg2\n0,0,0\n");
    WriteText("empty.csv", "type,x,y,color,code,arg1,arg2\n");
    WriteText("a.txt", kCsv);
    std::filesystem::create_directory(Path("dir.csv"));
    const struct {
        std::vector<std::string> args;
        int exitCode;
        std::string error;
    } cases[] = {
        {{"convert", "missing.csv", "out.json"}, 1, "missing.csv: no such file"},
        {{"convert", "missing", "out.json"}, 1, "missing: no such file"},
        {{"convert", "a.txt", "out.json"}, 1, "a.txt: unknown extension .txt"},
        {{"convert", "a.csv", "out.txt"}, 1, "out.txt: unknown extension .txt"},
        {{"convert", "a.csv", "out"}, 1, "out: no extension"},
        {{"convert", "bad.csv", "out.json"}, 1, "bad.csv: line 2: expected 7 values, found 3"},
        {{"convert", "empty.csv", "out.json"}, 1, "empty.csv: the design has no stitches"},
        {{"convert", "dir.csv", "out.json"}, 1, "dir.csv: is a folder"},
        {{"convert", "a.csv", "dir.csv"}, 1, "dir.csv: is a folder"},
        {{"convert", "a.csv", "dir.csv/"}, 1, "dir.csv/: is a folder, not a file"},
        {{"convert", "a.csv", "new/"}, 1, "new/: names a folder, not a file"},
        {{"convert", "a.csv", "no/out.json"}, 1,
         "no/out.json: cannot write the file: the folder no does not exist"},
        {{"convert", "a.csv", "out.json", "--setting", "MAX=1"}, 2, "MAX=1: unknown key"},
        {{"convert", "a.csv", "out.json", "--setting", "MAX_STITCH"}, 2, "expected KEY=VALUE"},
        {{"convert", "a.csv", "out.json", "--setting", "MAX_STITCH=1x"}, 2, "not a 32-bit integer"},
        {{"convert", "a.csv", "out.json", "--setting", "MAX_STITCH=2147483648"},
         2,
         "not a 32-bit integer"},
        {{"convert", "a.csv"}, 2, "OUT is required"},
        {{"convert", "a.csv", "out.json", "extra"}, 2, "extra"},
    };
    for (const auto& c : cases) {
        const ToolRun run = Run(c.args);
        const std::string label = c.args[1] + " " + (c.args.size() > 2 ? c.args[2] : "");
        EXPECT_EQ(run.exitCode, c.exitCode) << label << ": " << run.err;
        EXPECT_NE(run.err.find(c.error), std::string::npos) << label << " gave: " << run.err;
        EXPECT_EQ(run.out, "") << label;
        EXPECT_EQ(Listing(),
                  (std::vector<std::string>{"a.csv", "a.txt", "bad.csv", "dir.csv", "empty.csv"}))
            << label;
    }
}

TEST_F(ConvertTest, FailedConversionLeavesAnExistingTargetAsItWas) {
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
    const ToolRun run = Run({"convert", "--setting", "max_stitch=60", "a.csv", "--setting",
                             "BORER_OFFSET_X=-50", "b.json"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
}

} // namespace

namespace {

const char kLongStitch[] = "type,x,y,color,code,arg1,arg2\n"
                           "0,0,0,0,0,0,0\n"
                           "0,100,0,0,0,0,0\n"
                           "0,100,100,0,0,0,0\n";

TEST_F(ConvertTest, MachineFilesGoThroughTheLibrary) {
    WriteText("d.csv", kLongStitch);
    for (const char* target : {"d.t15", "d.PAT", "blüte.t15"}) {
        const ToolRun run = Run({"convert", "d.csv", target});
        EXPECT_EQ(run.exitCode, 0) << target << ": " << run.err;
        const ToolRun back = Run({"convert", target, std::string(target) + ".csv"});
        EXPECT_EQ(back.exitCode, 0) << target << ": " << back.err;
        EXPECT_NE(ReadText(std::string(target) + ".csv").find("\n0,100,100,"), std::string::npos)
            << target;
    }
    EXPECT_EQ(ReadText("d.t15.csv"), ReadText("blüte.t15.csv"));
}

TEST_F(ConvertTest, SettingsChangeWhatTheWriterMakes) {
    WriteText("d.csv", kLongStitch);
    auto size = [&](std::vector<std::string> settings) {
        std::vector<std::string> args = {"convert", "d.csv", "d.t15"};
        for (const std::string& s : settings)
            args.insert(args.end(), {"--setting", s});
        EXPECT_EQ(Run(args).exitCode, 0);
        return ReadBytes(Path("d.t15")).size();
    };
    const std::size_t plain = size({});
    EXPECT_EQ(size({"NUMBER_OF_EMPTY_TRAILER_STITCHES=0"}) + 12,
              size({"NUMBER_OF_EMPTY_TRAILER_STITCHES=3"}));
    // Shorter steps need more records.
    EXPECT_GT(size({"MAX_STITCH=30"}), plain);
    // A 16-bit setting keeps the low 16 bits: 65596 acts as 60.
    size({"MAX_STITCH=60"});
    const Bytes sixty = ReadBytes(Path("d.t15"));
    size({"MAX_STITCH=65596"});
    EXPECT_EQ(ReadBytes(Path("d.t15")), sixty);
    EXPECT_NE(sixty.size(), plain);
}

// Split is for the writers that can stitch a long stitch in parts; any
// other output refuses it before anything is written.
TEST_F(ConvertTest, LongStitchSplitIsAUsageErrorForOutputsThatCannotSplit) {
    WriteText("d.csv", "type,x,y,color,code,arg1,arg2\n0,0,0,0,0,0,0\n0,400,-300,0,0,0,0\n");
    const struct {
        std::vector<std::string> args;
        int exitCode;
        const char* output;
    } cases[] = {
        {{"convert", "d.csv", "o.dst", "--long-stitch", "split"}, 0, "o.dst"},
        {{"convert", "d.csv", "o.jef", "--long-stitch", "SPLIT"}, 0, "o.jef"},
        {{"convert", "d.csv", "o.t15", "--long-stitch", "split"}, 0, "o.t15"},
        {{"convert", "d.csv", "o.pat", "--long-stitch", "travel"}, 0, "o.pat"},
        {{"convert", "d.csv", "o.pat", "--long-stitch", "split"}, 2, "PAT"},
        {{"convert", "d.csv", "o.json", "--long-stitch", "split"}, 2, "JSON stitch list"},
        {{"edit", "d.csv", "o.csv", "--scale", "50", "--long-stitch", "split"},
         2,
         "CSV stitch list"},
        {{"batch", "d.csv", "--to", "pat", "--long-stitch", "split"}, 2, "PAT"},
    };
    for (const auto& c : cases) {
        const ToolRun run = Run(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args[2] << ": " << run.err;
        if (c.exitCode == 0) {
            EXPECT_EQ(Run({"convert", c.output, "back.csv"}).exitCode, 0) << c.output;
            continue;
        }
        const std::string command = c.args[0];
        EXPECT_EQ(run.err,
                  "schiffli: " + command + ": --long-stitch split: " + c.output +
                      " output cannot split a long stitch (T15, DST, EXP and JEF can) (see "
                      "schiffli " +
                      command + " --help)\n");
        EXPECT_EQ(Listing().size(), 6u) << c.args[2];
    }
}

TEST_F(ConvertTest, MachineFilesWithoutStitchesAreFailures) {
    WriteBytes(Path("empty.t15"), {});
    WriteBytes(Path("blank.t15"), Bytes(400, 0));
    WriteBytes(Path("bare.pat"),
               FromHex("FF FF 00 A7 E5 FD 05 F5 E1 00 85 00 00 00 01 81 00 00 00 00 86 00 00 00 01"
                       "82 00 01 00 00 84 00 00 00 01 81 00 00 00 00 81 00 00 00 00"));
    const struct {
        std::string file;
        std::string error;
    } cases[] = {
        {"empty.t15", "empty.t15: no stitches could be read: the file is empty or not a T15 file"},
        {"blank.t15", "blank.t15: at byte 256: no record starts behind the leader"},
        {"bare.pat", "bare.pat: no stitches could be read: the file is empty or not a PAT file"},
    };
    for (const auto& c : cases) {
        const ToolRun run = Run({"convert", c.file, "out.csv"});
        EXPECT_EQ(run.exitCode, 1) << c.file;
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
    }
    WriteText("d.csv", kLongStitch);
    const ToolRun run = Run({"convert", "d.csv", "nowhere/d.t15"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(
        run.err.find("nowhere/d.t15: cannot write the file: the folder nowhere does not exist"),
        std::string::npos)
        << run.err;
    EXPECT_EQ(Listing(), (std::vector<std::string>{"bare.pat", "blank.t15", "d.csv", "empty.t15"}));
}

#if !defined(_WIN32) // names of any bytes are POSIX; Windows names are UTF-16
// The library takes every name the file system holds, UTF-8 or not.
TEST_F(ConvertTest, MachineFilesWhoseNamesAreNotUtf8AreWrittenAndRead) {
    WriteText("d.csv", kLongStitch);
    const ToolRun save = Run({"convert", "d.csv", "caf\xe9.t15"});
    EXPECT_EQ(save.exitCode, 0) << save.err;
    const ToolRun read = Run({"convert", "caf\xe9.t15", "caf\xe9.pat"});
    EXPECT_EQ(read.exitCode, 0) << read.err;
    EXPECT_EQ(Listing(), (std::vector<std::string>{"caf\xe9.pat", "caf\xe9.t15", "d.csv"}));
}
#endif

TEST_F(ConvertTest, ADamagedMachineFileNamesTheByteTheLibraryFindsAt) {
    WriteBytes(Path("cut.pat"), FromHex("FF FF 00"));
    const ToolRun run = Run({"convert", "cut.pat", "out.csv"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "schiffli: cut.pat: at byte 3: the file ends before its second record\n");
}

} // namespace
