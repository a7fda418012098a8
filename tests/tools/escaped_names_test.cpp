// Names of files and texts of profiles reach the terminal escaped in every
// line the tool prints: a name holding ESC, BEL or a line end could otherwise
// recolour the terminal or forge a line of its own.
#include "tests/tools/tool_test.h"

#include <filesystem>

namespace {

using EscapedNamesTest = ToolTest;

const std::string kDesign = "type,x,y,color,code,arg1,arg2\n0,0,0,0,0,0,0\n0,9,9,0,0,0,0\n";

// The name of a file holding a design, and what every line shows of it.
const std::string kName = "a\x1b[31m\a\nconverted x.csv";
const std::string kShown = "a\\x1b[31m\\x07\\nconverted x.csv";

// Only the line ends the tool means: none of the name's controls.
void expectEscaped(const std::string& out, const std::string& shown) {
    EXPECT_EQ(out.find('\x1b'), std::string::npos) << out;
    EXPECT_EQ(out.find('\a'), std::string::npos) << out;
    EXPECT_NE(out.find(shown), std::string::npos) << out;
}

TEST_F(EscapedNamesTest, EveryLineShowsANameWithItsControlsEscaped) {
    SKIP_ON_WINDOWS("Windows allows no control character in a file name");
    WriteText(kName, kDesign);
    std::filesystem::create_directory(Path("in"));
    WriteText("in/" + kName, kDesign);
    WriteText("m.json", "{\"name\": \"m\\u001b[2J\\nconverted forged\"}");
    WriteText("p\x1b.json", R"({"patterns": [{"needles": 1008, "rapport": 1, "working": "0"},
        {"needles": 1008, "rapport": 1, "working": "1"}]})");
    const std::string outShown = "a\\x1b[31m\\x07\\nconverted x.t15";
    const struct {
        std::vector<std::string> args;
        bool fails;
        std::string shown;
    } cases[] = {
        {{"convert", kName, "a\x1b[31m\a\nconverted x.t15"}, false, outShown},
        {{"info", kName}, false, kShown},
        {{"check", kName}, false, kShown},
        {{"batch", "in", "--to", "pat"}, false, kShown},
        {{"convert", kName, "missing\a/out.t15"}, true, "missing\\x07/out.t15"},
        {{"convert", "none\x1b.csv", "out.t15"}, true, "none\\x1b.csv"},
        {{"convert", "p\x1b.json", "p.npf"}, false, "p\\x1b.json -> p.npf"},
        {{"machine", "--show", "--machine", "m.json"}, false, "m\\x1b[2J\\nconverted forged"},
        {{"info", kName, "--machine", "m.json"}, false, "m\\x1b[2J\\nconverted forged"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        const ToolRun run = Run(c.args);
        EXPECT_EQ(run.exitCode, c.fails ? 1 : 0) << run.err;
        expectEscaped(run.out + run.err, c.shown);
    }
}

} // namespace
