#include "tests/tools/render/render_test_support.h"
#include "tests/tools/tool_test.h"

#include <gtest/gtest.h>

namespace {

// Colour 0 zigzag, a jump along y = 0 from x = 200 to 600, a colour stop,
// a colour 1 zigzag: 0..800 x 0..400.
const char kCsv[] = "type,x,y,color,code,arg1,arg2\n"
                    "0,0,0,0,0,0,0\n"
                    "0,100,400,0,0,0,0\n"
                    "0,200,0,0,0,0,0\n"
                    "1,600,0,0,0,0,0\n"
                    "2,600,0,1,254,1,0\n"
                    "0,700,400,1,0,0,0\n"
                    "0,800,0,1,0,0,0\n";

class RenderCommandTest : public ToolTest {
protected:
    void SetUp() override {
        ToolTest::SetUp();
        WriteText("a.csv", kCsv);
    }
};

TEST_F(RenderCommandTest, DrawsEveryPictureFormat) {
    SKIP_WITHOUT_CAIRO();
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a.png", "\x89PNG"}, {"b.SVG", "<?xml"}, {"c.pdf", "%PDF-"}};
    for (const auto& [out, magic] : cases) {
        const ToolRun run = Run({"render", "a.csv", out});
        ASSERT_EQ(run.exitCode, 0) << out << ": " << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, "a.csv -> " + out + ": 6 needle points\n");
        EXPECT_EQ(ReadText(out).substr(0, magic.size()), magic) << out;
    }
    EXPECT_EQ(LoadPng(Path("a.png")).width, 1200);
    EXPECT_EQ(Listing(), (std::vector<std::string>{"a.csv", "a.png", "b.SVG", "c.pdf"}));
}

TEST_F(RenderCommandTest, OptionsReachThePicture) {
    SKIP_WITHOUT_CAIRO();
    const std::vector<std::string> options = {"--width",  "1500",         "--colors",
                                              ",#102030", "--background", "none"};
    auto render = [&](bool jumps) {
        std::vector<std::string> args = {"render", "a.csv", "a.png"};
        args.insert(args.end(), options.begin(), options.end());
        if (!jumps)
            args.push_back("--no-jumps");
        const ToolRun run = Run(args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return LoadPng(Path("a.png"));
    };
    const RenderLayout l = LayoutFor({0, 0, 800, 400}, 1500);
    const int x0 = int(l.ToX(300)), x1 = int(l.ToX(500)), y = int(l.ToY(0));
    auto jumpPixels = [&](const Picture& p) { return p.Count({0, 0, 0, 0}, x0, y - 4, x1, y + 5); };
    const int area = (x1 - x0) * 9;

    const Picture with = render(true);
    EXPECT_EQ(with.width, 1500);
    EXPECT_EQ(with.At(0, 0).a, 0);
    EXPECT_GT(with.Count({0x10, 0x20, 0x30, 255}), 0);
    EXPECT_EQ(with.Count(DefaultPalette()[1]), 0);
    EXPECT_GT(with.Count(DefaultPalette()[0]), 0);
    EXPECT_LT(jumpPixels(with), area);
    EXPECT_EQ(jumpPixels(render(false)), area);
}

TEST_F(RenderCommandTest, FailuresSayWhyAndLeaveNoFile) {
    SKIP_WITHOUT_CAIRO();
    WriteText("empty.csv", "type,x,y,color,code,arg1,arg2\n");
    WriteText("a.txt", kCsv);
    std::filesystem::create_directory(Path("dir.png"));
    const struct {
        std::vector<std::string> args;
        int exitCode;
        std::string error;
    } cases[] = {
        {{"render", "a.csv", "out.jpg"},
         1,
         "out.jpg: unknown extension .jpg (known: png, svg, pdf)"},
        {{"render", "a.csv", "out"}, 1, "out: no extension"},
        {{"render", "missing.csv", "out.png"}, 1, "missing.csv: no such file"},
        {{"render", "a.txt", "out.png"}, 1, "a.txt: unknown extension .txt"},
        {{"render", "empty.csv", "out.png"}, 1, "empty.csv: the design has no stitches"},
        {{"render", "a.csv", "dir.png"}, 1, "dir.png: is a folder"},
        {{"render", "a.csv", "no/out.png"}, 1, "no/out.png: cannot write"},
        {{"render", "a.csv", "out.png", "--width", "99"}, 2, "--width"},
        {{"render", "a.csv", "out.png", "--width", "8001"}, 2, "--width"},
        {{"render", "a.csv", "out.png", "--colors", "#ff0000,blue"}, 2, "--colors: 'blue'"},
        {{"render", "a.csv", "out.png", "--background", "white"}, 2, "--background: 'white'"},
        {{"render", "a.csv"}, 2, "OUT is required"},
    };
    for (const auto& c : cases) {
        const ToolRun run = Run(c.args);
        const std::string label = c.args[1] + " " + (c.args.size() > 2 ? c.args[2] : "");
        EXPECT_EQ(run.exitCode, c.exitCode) << label << ": " << run.err;
        EXPECT_NE(run.err.find(c.error), std::string::npos) << label << " gave: " << run.err;
        if (c.exitCode == 1) {
            EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << label << " gave: " << run.err;
        }
        EXPECT_EQ(run.out, "") << label;
        EXPECT_EQ(Listing(), (std::vector<std::string>{"a.csv", "a.txt", "dir.png", "empty.csv"}))
            << label;
    }
}

TEST_F(RenderCommandTest, FailedRenderLeavesAnExistingPictureAsItWas) {
    SKIP_WITHOUT_CAIRO();
    WriteText("empty.csv", "type,x,y,color,code,arg1,arg2\n");
    WriteText("out.png", "precious");
    EXPECT_EQ(Run({"render", "empty.csv", "out.png"}).exitCode, 1);
    EXPECT_EQ(ReadText("out.png"), "precious");
}

} // namespace
