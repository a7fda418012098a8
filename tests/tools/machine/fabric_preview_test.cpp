#include "tests/tools/machine/needle_fixtures.h"
#include "tests/tools/render/render_test_support.h"
#include "tests/tools/tool_test.h"

#include <cstdlib>
#include <vector>

namespace {

const std::string kFlower = ExamplesDir() + "/flower.csv";

// The shading of an overlap over the white background: #e02020 at 80/255.
bool shaded(const RenderColor& c) {
    const auto near = [](int v, int to) { return std::abs(v - to) <= 3; };
    return near(c.r, 245) && near(c.g, 185) && near(c.b, 185);
}

struct Strip {
    int left = 0, width = 0;
};

// Runs of columns shaded over a fifth of the picture's height at least: the
// overlaps, as the picture shows them.
std::vector<Strip> ShadedStrips(const Picture& picture) {
    std::vector<Strip> strips;
    for (int x = 0; x < picture.width; ++x) {
        int count = 0;
        for (int y = 0; y < picture.height; ++y)
            count += shaded(picture.At(x, y));
        if (5 * count < picture.height)
            continue;
        if (strips.empty() || strips.back().left + strips.back().width != x)
            strips.push_back({x, 0});
        ++strips.back().width;
    }
    return strips;
}

constexpr RenderColor kInk{0x33, 0x33, 0x33, 255};
constexpr RenderColor kIdleMark{0xb4, 0xb4, 0xb4, 255};

// Where runs of at least `least` pixels of exactly this colour start in row y.
std::vector<int> Runs(const Picture& picture, int y, const RenderColor& color, int least) {
    std::vector<int> starts;
    for (int x = 0; x < picture.width;) {
        int end = x;
        while (end < picture.width && picture.At(end, y) == color)
            ++end;
        if (end - x >= least)
            starts.push_back(x);
        x = std::max(end, x + 1);
    }
    return starts;
}

class FabricPreviewTest : public ToolTest {
protected:
    void SetUp() override {
        ToolTest::SetUp();
        ExportNpf(Path("rows.npf"), {EveryNth(1), EveryNth(2), EveryNth(3)});
    }
};

TEST_F(FabricPreviewTest, TheFlowerOnAnEightQuarterPatternOverlapsByWhatItIsWiderThanTheRepeat) {
    SKIP_WITHOUT_CAIRO();
    const ToolRun run =
        Run({"render", kFlower, "fabric.png", "--needles", "rows.NPF:1", "--width", "4000"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<Strip> strips = ShadedStrips(LoadPng(Path("fabric.png")));
    // Six copies at needles 0 to 10, 54.14 mm apart; the flower is 57.00 mm wide.
    ASSERT_EQ(strips.size(), 5u);
    // Within two pixels: the edges of a strip are blended with their neighbours.
    for (std::size_t i = 1; i < strips.size(); ++i) {
        const double pixelsPerMm = (strips[i].left - strips[i - 1].left) / 54.14;
        EXPECT_NEAR(strips[i].width, (57.00 - 54.14) * pixelsPerMm, 2.0) << "strip " << i;
    }
}

TEST_F(FabricPreviewTest, ADesignThatFitsItsRepeatShowsNoOverlap) {
    SKIP_WITHOUT_CAIRO();
    const ToolRun run = Run({"render", kFlower, "fabric.png", "--needles", "rows.NPF:2"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(ShadedStrips(LoadPng(Path("fabric.png"))).empty());
}

TEST_F(FabricPreviewTest, TheNeedlesAreMarkedAlongTheTopAtTheGauge) {
    SKIP_WITHOUT_CAIRO();
    ASSERT_EQ(Run({"render", kFlower, "fabric.png", "--repeat", "8/4", "--width", "2000"}).exitCode,
              0);
    const Picture picture = LoadPng(Path("fabric.png"));
    const std::vector<Strip> strips = ShadedStrips(picture);
    ASSERT_FALSE(strips.empty());
    const double repeat = strips.size() > 1 ? strips[1].left - strips[0].left : 0;
    // The row that crosses the most marks of needles that do not work: below
    // the numbers of those that do, whose marks it crosses too.
    std::vector<int> working, idle;
    for (int y = 0; y < picture.height; ++y) {
        const std::vector<int> light = Runs(picture, y, kIdleMark, 2);
        if (light.size() > idle.size()) {
            idle = light;
            working = Runs(picture, y, kInk, 3);
        }
    }
    ASSERT_EQ(working.size(), 6u);
    ASSERT_EQ(idle.size(), 5u);
    for (std::size_t i = 1; i < working.size(); ++i) {
        EXPECT_NEAR(working[i] - working[i - 1], repeat, 2.0);
        EXPECT_NEAR(idle[i - 1] - working[i - 1], repeat / 2, 2.0);
    }
}

TEST_F(FabricPreviewTest, EveryPictureFormatHasTheCopiesOfTheWindow) {
    SKIP_WITHOUT_CAIRO();
    ASSERT_EQ(Run({"render", kFlower, "fabric.svg", "--needles", "rows.NPF:1", "--from", "3",
                   "--count", "3"})
                  .exitCode,
              0);
    const std::string svg = ReadText("fabric.svg");
    EXPECT_NE(svg.find("flower.csv at needles 4-8/2 (rows.NPF:1)"), std::string::npos);
    std::size_t overlaps = 0;
    for (std::size_t at = 0; (at = svg.find("fill=\"#e02020\"", at)) != std::string::npos; ++at)
        ++overlaps;
    EXPECT_EQ(overlaps, 2u);
    ASSERT_EQ(Run({"render", kFlower, "fabric.pdf", "--repeat", "8/4"}).exitCode, 0);
    EXPECT_EQ(ReadText("fabric.pdf").rfind("%PDF", 0), 0u);
}

TEST_F(FabricPreviewTest, AWindowWithoutWorkingNeedlesOrWithoutARowIsRefused) {
    SKIP_WITHOUT_CAIRO();
    const struct {
        std::vector<std::string> args;
        int exitCode;
        std::string error;
    } cases[] = {
        {{"--needles", "rows.NPF:1", "--from", "1007"}, 1,
         "no working needle at or after needle 1007 (pattern 1 of rows.NPF)"},
        {{"--from", "3"}, 2, "--from and --count choose the working needles of a fabric preview"},
        {{"--repeat", "8/4", "--count", "0"}, 2, "--count"},
        {{"--needles", "rows.NPF:7"}, 1, "rows.NPF: there is no pattern 7"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"render", kFlower, "out.png"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ToolRun run = Run(args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.error;
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(Path("out.png")));
    }
}

} // namespace
