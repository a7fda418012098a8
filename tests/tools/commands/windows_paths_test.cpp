// schiffli.exe with the names Windows users give it: drive letters,
// backslashes, the \\?\ form, paths past the classic limit and names that no
// narrow code page holds. The tool gets them through its wide command line.
#if defined(_WIN32)

#include "tests/tools/tool_test.h"

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

using WindowsPathsTest = ToolTest;

const char kDesign[] = "type,x,y,color,code,arg1,arg2\n1,0,0,0,0,0,0\n0,30,5,0,0,0,0\n"
                       "0,60,-5,0,0,0,0\n";

// Accented Latin, CJK and a character beyond the 16-bit plane, with blanks.
const char kWideName[] = "Bl\xC3\xBCte \xE5\x88\xBA\xE7\xB9\x8D \xF0\x9F\x8C\xB8";

std::string full(const fs::path& path) {
    return fs::absolute(path).u8string();
}

TEST_F(WindowsPathsTest, EveryFormOfAPathReachesTheSameFile) {
    WriteText("a.csv", kDesign);
    const std::string dir = full(Dir());
    ASSERT_EQ(dir.substr(1, 2), ":\\") << dir;
    const struct {
        std::string input;
        std::string output;
    } cases[] = {
        {dir + "\\a.csv", dir + "\\drive.t15"},
        {"a.csv", ".\\backslash.pat"},
        {dir + "/a.csv", dir + "/slash.dst"},
        {"\\\\?\\" + dir + "\\a.csv", "\\\\?\\" + dir + "\\prefixed.t15"},
    };
    for (const auto& c : cases) {
        const ToolRun run = Run({"convert", c.input, c.output});
        EXPECT_EQ(run.exitCode, 0) << c.output << ": " << run.err;
        EXPECT_EQ(run.out, c.input + " -> " + c.output + ": 3 records, 2 needle points\n");
        EXPECT_EQ(run.err, "") << c.output;
    }
    EXPECT_EQ(Listing(), (std::vector<std::string>{"a.csv", "backslash.pat", "drive.t15",
                                                   "prefixed.t15", "slash.dst"}));
    const ToolRun info = Run({"info", "\\\\?\\" + dir + "\\prefixed.t15"});
    EXPECT_EQ(info.exitCode, 0) << info.err;
    EXPECT_NE(info.out.find("format           T15"), std::string::npos) << info.out;
}

TEST_F(WindowsPathsTest, WideNamesAreReadWrittenAndPrintedAsTyped) {
    const std::string name = kWideName;
    fs::create_directory(Path(name));
    WriteText(name + "/" + name + ".csv", kDesign);
    const std::string input = name + "\\" + name + ".csv";
    const ToolRun convert = Run({"convert", input, name + ".t15"});
    EXPECT_EQ(convert.exitCode, 0) << convert.err;
    EXPECT_EQ(convert.out, input + " -> " + name + ".t15: 3 records, 2 needle points\n");
    for (const char* command : {"info", "dump", "check"}) {
        const ToolRun run = Run({command, name + ".t15"});
        EXPECT_EQ(run.exitCode, 0) << command << ": " << run.err;
    }
    const ToolRun render = Run({"render", name + ".t15", name + ".svg"});
    EXPECT_EQ(render.exitCode, 0) << render.err;
    EXPECT_NE(ReadText(name + ".svg").find("<title>" + name + ".t15</title>"), std::string::npos);
    // A batch finds the name in the folder's listing, not on the command line.
    const ToolRun batch = Run({"batch", name, "--to", "pat"});
    EXPECT_EQ(batch.exitCode, 0) << batch.err;
    EXPECT_NE(batch.err.find("converted " + input + " -> " + name + "\\" + name + ".pat"),
              std::string::npos)
        << batch.err;
    EXPECT_TRUE(fs::exists(Path(name + "/" + name + ".pat")));
}

TEST_F(WindowsPathsTest, PathsPastTheClassicLimitWork) {
    WriteText("a.csv", kDesign);
    fs::path deep = Dir();
    while (deep.native().size() < 300)
        deep /= "a folder of forty characters, or nearly";
    fs::create_directories(deep);
    const std::string target = full(deep / "long.pat");
    ASSERT_GT(target.size(), 300u);
    const ToolRun convert = Run({"convert", "a.csv", target});
    EXPECT_EQ(convert.exitCode, 0) << convert.err;
    const ToolRun back = Run({"convert", target, full(deep / "back.csv")});
    EXPECT_EQ(back.exitCode, 0) << back.err;
    EXPECT_TRUE(fs::exists(deep / "back.csv"));
    const ToolRun strict = Run({"convert", "a.csv", full(deep / "strict.t15"), "--strict"});
    EXPECT_EQ(strict.exitCode, 0) << strict.err;
    EXPECT_TRUE(fs::exists(deep / "strict.t15"));
    const ToolRun batch = Run({"batch", full(deep), "--to", "t15", "--out", full(deep / "t15")});
    EXPECT_EQ(batch.exitCode, 0) << batch.err;
    EXPECT_TRUE(fs::exists(deep / "t15" / "long.t15"));
    EXPECT_TRUE(fs::exists(deep / "t15" / "back.t15"));
    const ToolRun skip =
        Run({"batch", full(deep), "--to", "t15", "--out", full(deep / "t15"), "--skip-existing"});
    EXPECT_EQ(skip.exitCode, 0) << skip.err;
    EXPECT_NE(skip.err.find("skipped"), std::string::npos) << skip.err;
}

// PNG is drawn with cairo, which Windows goes without; the refusal comes
// before the design is read, and leaves nothing behind.
TEST_F(WindowsPathsTest, PngIsRefusedNamingSvgAndPdf) {
    WriteText("a.csv", kDesign);
    const char cause[] = ": PNG pictures are not drawn on Windows; write SVG (.svg) or PDF "
                         "(.pdf) instead\n";
    const ToolRun run = Run({"render", "missing.csv", "a.PNG"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, std::string("schiffli: a.PNG") + cause);
    EXPECT_EQ(run.out, "");
    const ToolRun fabric = Run({"render", "a.csv", "fabric.png", "--machine",
                                ExamplesDir() + "/machines/gauge-4-4-15-yards.json"});
    EXPECT_EQ(fabric.exitCode, 1);
    EXPECT_EQ(fabric.err, std::string("schiffli: fabric.png") + cause);
    EXPECT_EQ(Listing(), std::vector<std::string>{"a.csv"});
}

// Written in binary: a line end that became CR LF would move every object
// from where the cross-reference table puts it.
TEST_F(WindowsPathsTest, PdfObjectsStandWhereTheTableSays) {
    WriteText("a.csv", kDesign);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"render", "a.csv", "a.pdf"},
          std::vector<std::string>{"render", "a.csv", "a.pdf", "--machine",
                                   ExamplesDir() + "/machines/gauge-4-4-15-yards.json"}}) {
        SCOPED_TRACE(args.size());
        const ToolRun run = Run(args);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::string pdf = ReadText("a.pdf");
        ASSERT_EQ(pdf.rfind("%PDF-1.4\n", 0), 0u);
        const std::size_t start = pdf.rfind("startxref\n");
        ASSERT_NE(start, std::string::npos);
        const std::size_t table = std::stoul(pdf.substr(start + 10));
        ASSERT_EQ(pdf.compare(table, 5, "xref\n"), 0);
        const std::size_t count = std::stoul(pdf.substr(table + 7));
        EXPECT_GE(count, 8u);
        for (std::size_t n = 1; n < count; ++n) {
            const std::size_t offset =
                std::stoul(pdf.substr(table + 8 + std::to_string(count).size() + 20 * n));
            EXPECT_EQ(
                pdf.compare(offset, std::to_string(n).size() + 6, std::to_string(n) + " 0 obj"), 0)
                << n;
        }
    }
}

// The console would put a CR before each LF: what the tool prints is the
// same bytes as on Linux.
TEST_F(WindowsPathsTest, OutputLinesEndInLfAlone) {
    WriteText("a.csv", kDesign);
    ASSERT_EQ(Run({"convert", "a.csv", "a.t15"}).exitCode, 0);
    for (const std::vector<std::string>& args : {std::vector<std::string>{"dump", "a.t15"},
                                                 {"info", "a.t15"},
                                                 {"convert", "a.csv", "x"}}) {
        const ToolRun run = Run(args);
        EXPECT_EQ(run.out.find('\r'), std::string::npos) << args[0];
        EXPECT_EQ(run.err.find('\r'), std::string::npos) << args[0];
        EXPECT_FALSE(run.out.empty() && run.err.empty()) << args[0];
    }
}

} // namespace

#endif
