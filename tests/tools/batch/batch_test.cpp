#include "tests/tools/tool_test.h"
#if !defined(_WIN32)
#include "tests/tools/background_tool.h"
#endif

#include <chrono>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <thread>

namespace {

using BatchTest = ToolTest;

// A file the batch found in a folder, joined to it as the system joins names.
std::string In(const std::string& folder, const std::string& file) {
    return folder + char(std::filesystem::path::preferred_separator) + file;
}

std::string Design(int n) {
    return "type,x,y,color,code,arg1,arg2\n1,0,0,0,0,0,0\n0," + std::to_string(n) + ",5,0,0,0,0\n";
}

std::string JsonOf(int n) {
    return "{\"stitches\": [\n"
           "  {\"type\":1,\"x\":0,\"y\":0,\"color\":0,\"code\":0,\"arg1\":0,\"arg2\":0},\n"
           "  {\"type\":0,\"x\":" +
           std::to_string(n) + ",\"y\":5,\"color\":0,\"code\":0,\"arg1\":0,\"arg2\":0}\n]}\n";
}

TEST_F(BatchTest, ConvertsEveryFileOfAFolderInParallel) {
    std::filesystem::create_directory(Path("in"));
    for (int i = 0; i < 24; ++i)
        WriteText("in/d" + std::to_string(i) + ".csv", Design(i));
    WriteText("in/skip.json", "not read: already the target format");
    WriteText("in/notes.txt", "not a design");
    const ToolRun run = Run({"batch", "in", "--to", "json", "--out", "out/new", "--jobs", "4"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "converted 24 of 24 files, 1 passed over as already .json\n");
    EXPECT_NE(run.err.find("converted " + In("in", "d7.csv") + " -> " + In("out/new", "d7.json") +
                           "\n"),
              std::string::npos)
        << run.err;
    for (int i = 0; i < 24; ++i)
        EXPECT_EQ(ReadText("out/new/d" + std::to_string(i) + ".json"), JsonOf(i)) << i;
}

TEST_F(BatchTest, OneFailedFileDoesNotStopTheOthers) {
    WriteText("a.csv", Design(1));
    WriteText("bad.csv", "type,x\n");
    WriteText("c.csv", Design(3));
    WriteText("same.json", JsonOf(4));
    const ToolRun run =
        Run({"batch", "a.csv", "bad.csv", "missing.csv", "c.csv", "same.json", "--to", "JSON"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "converted 2 of 5 files, 3 failed\n");
    for (const char* expected : {"schiffli: bad.csv: line 1: expected the header",
                                 "schiffli: missing.csv: no such file or folder",
                                 "schiffli: same.json: the output would replace the input"})
        EXPECT_NE(run.err.find(expected), std::string::npos) << expected << " in:\n" << run.err;
    EXPECT_EQ(ReadText("a.json"), JsonOf(1));
    EXPECT_EQ(ReadText("c.json"), JsonOf(3));
    EXPECT_EQ(ReadText("same.json"), JsonOf(4));
    EXPECT_EQ(Listing(), (std::vector<std::string>{"a.csv", "a.json", "bad.csv", "c.csv", "c.json",
                                                   "same.json"}));
}

TEST_F(BatchTest, TwoInputsOfOneNameDoNotOverwriteEachOther) {
    std::filesystem::create_directories(Path("x"));
    std::filesystem::create_directories(Path("y"));
    WriteText("x/d.csv", Design(1));
    WriteText("y/d.csv", Design(2));
    const ToolRun run = Run({"batch", "x", "y", "--to", "json", "--out", "o"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find(In("y", "d.csv") + ": " + In("o", "d.json") +
                           " is already the output of " + In("x", "d.csv")),
              std::string::npos)
        << run.err;
    EXPECT_EQ(ReadText("o/d.json"), JsonOf(1));
}

// A link named as an output leads to another input, which the batch would
// replace, perhaps before that input is read.
TEST_F(BatchTest, AnOutputLeadingToAnotherInputLeavesThatInputAlone) {
    SKIP_ON_WINDOWS("symbolic links need rights that Windows seldom gives");
    WriteText("b.csv", Design(2));
    WriteText("c.csv", Design(3));
    std::filesystem::create_symlink("b.csv", Path("c.json"));
    const ToolRun run = Run({"batch", ".", "--to", "json", "--jobs", "1"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("./c.csv: ./c.json would replace the input ./b.csv"), std::string::npos)
        << run.err;
    EXPECT_EQ(ReadText("b.csv"), Design(2));
    EXPECT_EQ(ReadText("b.json"), JsonOf(2));
}

// Files are told apart by identity, not by the text of their paths: a hard
// link is no link to resolve, and a bind mount looks like any other folder.
TEST_F(BatchTest, AnOutputThatIsAnotherFileOfTheBatchUnderAnotherNameFails) {
    const struct {
        const char* linked;
        const char* to;
        std::string error;
    } cases[] = {
        {"c.json", "b.csv",
         In(".", "c.csv") + ": " + In(".", "c.json") + " would replace the input " +
             In(".", "b.csv")},
        {"c.json", "b.json",
         In(".", "c.csv") + ": " + In(".", "c.json") + " is already the output of " +
             In(".", "b.csv")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        std::filesystem::remove_all(Dir());
        std::filesystem::create_directory(Dir());
        WriteText("b.csv", Design(2));
        WriteText("c.csv", Design(3));
        WriteText("b.json", "old");
        std::filesystem::create_hard_link(Path(c.to), Path(c.linked));
        const ToolRun run = Run({"batch", ".", "--to", "json", "--jobs", "1"});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
        EXPECT_EQ(ReadText("b.csv"), Design(2));
        EXPECT_EQ(ReadText("b.json"), JsonOf(2));
    }
}

#if !defined(_WIN32) // the tool started in the background, and symbolic links
// A link put in an output's place while the batch runs, after it planned, is
// judged when that output is opened: one to an input, and one to an output
// written meanwhile, which has a new identity by then.
TEST_F(BatchTest, ALinkMadeWhileTheBatchRunsLeavesTheFileItLeadsToAlone) {
    std::ostringstream big;
    big << "type,x,y,color,code,arg1,arg2\n";
    for (int i = 0; i < 1000000; ++i)
        big << "0," << (i * 37) % 2000 - 1000 << ',' << (i * 91) % 2000 - 1000 << ",0,0,0,0\n";
    const struct {
        std::vector<std::pair<const char*, bool>> inputs; // name, big
        const char* link;
        const char* to;
        const char* error;
        const char* kept; // the file the link leads to
    } cases[] = {
        {{{"a.csv", true}, {"z.csv", false}},
         "out/z.t15",
         "../in/a.csv",
         "in/z.csv: out/z.t15 would replace the input in/a.csv",
         "in/a.csv"},
        {{{"a.csv", false}, {"b.csv", true}, {"c.csv", false}},
         "out/c.t15",
         "a.t15",
         "in/c.csv: out/c.t15 is already the output of in/a.csv",
         "out/a.t15"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        std::filesystem::remove_all(Dir());
        std::filesystem::create_directories(Path("in"));
        std::filesystem::create_directories(Path("out"));
        for (const auto& [name, large] : c.inputs)
            WriteText(std::string("in/") + name, large ? big.str() : Design(1));
        ASSERT_EQ(Run({"convert", "in/a.csv", "alone.t15"}).exitCode, 0);
        const std::string kept =
            c.kept == std::string("in/a.csv") ? big.str() : ReadText("alone.t15");
        BackgroundStart start;
        start.dir = Dir();
        const pid_t pid =
            StartInBackground({"batch", "in", "--to", "t15", "--out", "out", "--jobs", "1"}, start);
        // Once the first output is being written, the linked one is still to
        // come: the large input comes before it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        bool saving = false;
        while (!saving && std::chrono::steady_clock::now() < deadline) {
            for (const auto& e : std::filesystem::directory_iterator(Path("out")))
                saving = saving || e.path().filename().string().rfind(".schiffli-", 0) == 0;
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        std::filesystem::create_symlink(c.to, Path(c.link));
        EXPECT_EQ(WaitForTool(pid), 1);
        ASSERT_TRUE(saving) << "the batch ended before it saved";
        const std::string err = ReadText("stderr.txt");
        EXPECT_NE(err.find(c.error), std::string::npos) << err;
        EXPECT_TRUE(ReadText(c.kept) == kept) << c.kept << " changed";
    }
}
#endif

TEST_F(BatchTest, UsageErrors) {
    WriteText("a.csv", Design(1));
    const struct {
        std::vector<std::string> args;
        std::string error;
    } cases[] = {
        {{"batch", "a.csv", "--to", "png"}, "--to png: unknown format"},
        {{"batch", "a.csv"}, "--to is required"},
        {{"batch", "--to", "pat"}, "INPUTS is required"},
        {{"batch", "a.csv", "--to", "pat", "--jobs", "0"}, "--jobs"},
        {{"batch", "a.csv", "--to", "pat", "--setting", "X=1"}, "unknown key"},
    };
    for (const auto& c : cases) {
        const ToolRun run = Run(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.error;
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
    }
    EXPECT_EQ(Listing(), std::vector<std::string>{"a.csv"});
}

TEST_F(BatchTest, SkipExistingLeavesUpToDateOutputsAlone) {
    namespace fs = std::filesystem;
    for (const char* name : {"old", "new", "fresh"})
        WriteText(std::string(name) + ".csv", Design(2));
    WriteText("old.json", "older than its input");
    WriteText("new.json", "newer than its input");
    const auto now = fs::last_write_time(Path("old.csv"));
    fs::last_write_time(Path("old.json"), now - std::chrono::hours(1));
    fs::last_write_time(Path("new.json"), now + std::chrono::hours(1));
    const ToolRun run =
        Run({"batch", "old.csv", "new.csv", "fresh.csv", "--to", "json", "--skip-existing"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "converted 2 of 3 files, 1 skipped as up to date\n");
    EXPECT_NE(run.err.find("skipped new.csv: new.json is up to date\n"), std::string::npos)
        << run.err;
    EXPECT_EQ(ReadText("new.json"), "newer than its input");
    EXPECT_EQ(ReadText("old.json"), JsonOf(2));
    EXPECT_EQ(ReadText("fresh.json"), JsonOf(2));
    // Without the flag every output is written again.
    ASSERT_EQ(Run({"batch", "new.csv", "--to", "json"}).exitCode, 0);
    EXPECT_EQ(ReadText("new.json"), JsonOf(2));
}

TEST_F(BatchTest, AMissingInputIsNamedAsSuch) {
    const ToolRun run = Run({"batch", "nothere", "--to", "pat"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("schiffli: nothere: no such file or folder\n"), std::string::npos)
        << run.err;
}

TEST_F(BatchTest, AnEmptyFolderIsAFailure) {
    std::filesystem::create_directory(Path("empty"));
    const ToolRun run = Run({"batch", "empty", "--to", "pat"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("no files to convert"), std::string::npos) << run.err;
}

} // namespace

namespace {

// Workers share nothing: each file comes out as a conversion of its own would.
TEST_F(BatchTest, MachineFilesInParallelMatchSingleConversions) {
    std::filesystem::create_directory(Path("in"));
    for (int i = 0; i < 16; ++i) {
        std::string csv = "type,x,y,color,code,arg1,arg2\n1,0,0,0,0,0,0\n";
        for (int k = 1; k <= 20 + i; ++k)
            csv += "0," + std::to_string(k * (i + 3) % 300) + "," + std::to_string(k * 7) +
                   ",0,0,0,0\n" + (k % 9 == 0 ? "2,0,0,1,254,1,0\n" : "");
        WriteText("in/d" + std::to_string(i) + ".csv", csv);
    }
    const ToolRun run = Run({"batch", "in", "--to", "t15", "--out", "t15", "--jobs", "8",
                             "--setting", "MAX_STITCH=50"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(Run({"batch", "t15", "--to", "pat", "--out", "pat"}).exitCode, 0);
    for (int i = 0; i < 16; ++i) {
        const std::string name = "d" + std::to_string(i);
        ASSERT_EQ(Run({"convert", "in/" + name + ".csv", "one.t15", "--setting", "MAX_STITCH=50"})
                      .exitCode,
                  0);
        ASSERT_EQ(Run({"convert", "one.t15", "one.pat"}).exitCode, 0);
        EXPECT_EQ(ReadBytes(Path("t15/" + name + ".t15")), ReadBytes(Path("one.t15"))) << name;
        EXPECT_EQ(ReadBytes(Path("pat/" + name + ".pat")), ReadBytes(Path("one.pat"))) << name;
    }
}

} // namespace

namespace {

// The PAT reader keeps the borer parameter of one file for the next file read
// with the same converter; in a batch every file must read as it would alone.
TEST_F(BatchTest, NoFileInheritsReaderStateFromAnother) {
    const std::string header = "FF FF 00 A7 E5 FD 05 F5 E1 00 85 00 00 00 01";
    const std::string trailer = "81 00 00 00 00 86 00 00 00 01 82 00 01 00 00 84 00 00 00 01"
                                "81 00 00 00 00 81 00 00 00 00";
    const std::string borer = "01 00 01 00 00 02 00 01 00 00 01 00 01 00 00";
    WriteBytes(Path("a.pat"), FromHex(header + "F9 00 30 00 00" + borer + trailer));
    WriteBytes(Path("b.pat"), FromHex(header + borer + trailer));
    ASSERT_EQ(Run({"convert", "b.pat", "alone.csv"}).exitCode, 0);
    const ToolRun run = Run({"batch", "a.pat", "b.pat", "--to", "csv", "--jobs", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadText("b.csv"), ReadText("alone.csv"));
    EXPECT_NE(ReadText("a.csv"), ReadText("alone.csv"));
}

#if !defined(_WIN32) // permission bits
// The umask belongs to the whole process: the parallel jobs must neither see
// another's nor leave it changed.
TEST_F(BatchTest, ParallelJobsGiveEveryOutputTheModeOfTheUmask) {
    constexpr int kFiles = 400;
    std::filesystem::create_directory(Path("in"));
    for (int i = 0; i < kFiles; ++i)
        WriteText("in/d" + std::to_string(i) + ".csv", Design(i));
    for (const int mask : {077, 022}) {
        const std::string out = "out" + std::to_string(mask);
        const ToolRun run = RunTool({"batch", "in", "--to", "json", "--out", out, "--jobs", "8"},
                                    Dir(), {}, ToolStart{mask, false});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const auto expected = std::filesystem::perms(0666 & ~mask);
        int files = 0;
        std::vector<std::string> wrong;
        for (const auto& e : std::filesystem::directory_iterator(Path(out))) {
            ++files;
            if (e.status().permissions() != expected)
                wrong.push_back(e.path().filename().string());
        }
        EXPECT_EQ(files, kFiles);
        EXPECT_TRUE(wrong.empty()) << wrong.size() << " outputs with another mode under umask 0"
                                   << std::oct << mask << ", " << wrong.front() << " the first";
    }
}
#endif

#if !defined(_WIN32) // FIFOs and devices
// A batch reads its inputs and opens its targets its own way; each file must
// still fail or warn as its conversion alone does.
TEST_F(BatchTest, EachFileReportsWhatItsConversionAloneReports) {
    namespace fs = std::filesystem;
    fs::create_directories(Path("in"));
    fs::create_directories(Path("out"));
    WriteText("d.csv", "type,x,y,color,code,arg1,arg2\n1,0,0,0,0,0,0\n0,10,5,0,0,0,0\n"
                       "0,20,-5,0,0,0,0\n2,20,-5,1,0,0,0\n0,30,5,1,0,0,0\n");
    ASSERT_EQ(Run({"convert", "d.csv", "in/good.pat"}).exitCode, 0);
    for (const char* name : {"folder", "fifo", "device", "nowhere", "cut", "over"})
        fs::copy_file(Path("in/good.pat"), Path("in/" + std::string(name) + ".pat"));
    WriteText("in/short.pat", "xx");
    fs::resize_file(Path("in/cut.pat"), fs::file_size(Path("in/cut.pat")) - 5);
    std::ofstream(Path("in/over.pat"), std::ios::app | std::ios::binary) << "abc";
    fs::create_directory(Path("out/folder.t15"));
    ASSERT_EQ(::mkfifo(Path("out/fifo.t15").c_str(), 0666), 0);
    fs::create_symlink("/dev/null", Path("out/device.t15"));
    fs::create_symlink("missing/x.t15", Path("out/nowhere.t15"));
    for (const std::vector<std::string>& extra : {std::vector<std::string>{}, {"--strict"}}) {
        std::vector<std::string> args = {"batch", "in", "--to", "t15", "--out", "out"};
        args.insert(args.end(), extra.begin(), extra.end());
        const ToolRun batch = Run(args);
        EXPECT_EQ(batch.exitCode, 1);
        for (const char* name :
             {"good", "folder", "fifo", "device", "nowhere", "cut", "over", "short"}) {
            const std::string in = "in/" + std::string(name) + ".pat";
            std::vector<std::string> convert = {"convert", in, "out/" + std::string(name) + ".t15"};
            convert.insert(convert.end(), extra.begin(), extra.end());
            std::istringstream alone(Run(convert).err);
            for (std::string line; std::getline(alone, line);)
                EXPECT_NE(batch.err.find(line + "\n"), std::string::npos)
                    << line << "\nnot in the batch's:\n"
                    << batch.err;
        }
    }
    EXPECT_TRUE(fs::is_directory(Path("out/folder.t15")));
    EXPECT_FALSE(fs::exists(Path("out/missing")));
}
#endif

// Every format a batch reads once for its check and its load: a sound file,
// one cut short and one with bytes beyond its end give what convert gives.
TEST_F(BatchTest, InputsCheckedFromOneReadReportAsAlone) {
    namespace fs = std::filesystem;
    fs::create_directories(Path("in"));
    fs::create_directories(Path("out"));
    fs::create_directories(Path("alone"));
    WriteText("d.csv", "type,x,y,color,code,arg1,arg2\n1,0,0,0,0,0,0\n0,10,5,0,0,0,0\n"
                       "0,20,-5,0,0,0,0\n2,20,-5,1,0,0,0\n0,30,5,1,0,0,0\n");
    std::vector<std::string> names;
    for (const std::string ext : {"dst", "exp", "jef", "pat"}) {
        const std::string good = "in/good-" + ext + "." + ext;
        ASSERT_EQ(Run({"convert", "d.csv", good}).exitCode, 0) << ext;
        const std::string cut = "in/cut-" + ext + "." + ext, over = "in/over-" + ext + "." + ext;
        fs::copy_file(Path(good), Path(cut));
        fs::resize_file(Path(cut), fs::file_size(Path(cut)) - 3);
        fs::copy_file(Path(good), Path(over));
        std::ofstream(Path(over), std::ios::app | std::ios::binary) << "abc";
        for (const char* kind : {"good-", "cut-", "over-"})
            names.push_back(kind + ext);
    }
    const ToolRun batch = Run({"batch", "in", "--to", "t15", "--out", "out"});
    for (const std::string& name : names) {
        const std::string ext = name.substr(name.find('-') + 1);
        // Named as the batch names them, with the system's separator.
        const ToolRun alone =
            Run({"convert", In("in", name + "." + ext), In("alone", name + ".t15")});
        std::istringstream lines(alone.err);
        for (std::string line; std::getline(lines, line);) {
            if (const std::size_t at = line.find(In("alone", "")); at != std::string::npos)
                line.replace(at, In("alone", "").size(), In("out", ""));
            EXPECT_NE(batch.err.find(line + "\n"), std::string::npos)
                << line << "\nnot in the batch's:\n"
                << batch.err;
        }
        EXPECT_EQ(fs::exists(Path("out/" + name + ".t15")), alone.exitCode == 0) << name;
        if (alone.exitCode == 0) {
            EXPECT_EQ(ReadText("out/" + name + ".t15"), ReadText("alone/" + name + ".t15")) << name;
        }
    }
}

} // namespace
