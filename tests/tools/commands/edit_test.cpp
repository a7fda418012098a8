#include "tests/tools/tool_test.h"
#include "tools/schiffli/formats/design_io.h"
#include "tools/schiffli/model/needle_points.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <vector>

namespace {

using EditTest = ToolTest;

const char kHeader[] = "type,x,y,color,code,arg1,arg2\n";

std::string flower() {
    return ExamplesDir() + "/flower.csv";
}
std::string machine() {
    return ExamplesDir() + "/machines/gauge-4-4-21-yards.json";
}

std::vector<NeedlePoint> needlePoints(const std::filesystem::path& file) {
    Design design;
    std::string error;
    EXPECT_TRUE(LoadDesign(file, DesignOptions(), design, error)) << error;
    std::vector<NeedlePoint> points;
    NeedlePointWalk walk(design);
    for (NeedlePoint p; walk.Next(p);)
        points.push_back(p);
    return points;
}

TEST_F(EditTest, TheFlowerMirroredAndScaledHasItsFiguresScaled) {
    const ToolRun run = Run({"edit", flower(), "f.t15", "--mirror", "x", "--scale", "90"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const auto info = [this](const std::string& file) {
        const ToolRun shown = Run({"info", "--json", file});
        EXPECT_EQ(shown.exitCode, 0) << shown.err;
        return nlohmann::json::parse(shown.out);
    };
    const nlohmann::json before = info(flower()), after = info("f.t15");
    EXPECT_EQ(after["needlePoints"], before["needlePoints"]);
    const auto near = [](const nlohmann::json& is, const nlohmann::json& was, double within) {
        EXPECT_NEAR(is.get<double>(), 0.9 * was.get<double>(), within) << is << " of " << was;
    };
    near(after["boundingBox"]["widthMm"], before["boundingBox"]["widthMm"], 0.1);
    near(after["boundingBox"]["heightMm"], before["boundingBox"]["heightMm"], 0.1);
    near(after["threadLengthMm"], before["threadLengthMm"], 0.005 * 0.9 * 3381.5);

    // Each needle point where the mirror and the scale about the centre of
    // the box put it, to the nearest unit.
    const std::vector<NeedlePoint> was = needlePoints(flower()), is = needlePoints(Path("f.t15"));
    ASSERT_EQ(is.size(), was.size());
    const double cx = (-284 + 286) / 2.0, cy = (-300 + 700) / 2.0;
    for (std::size_t i = 0; i < was.size(); ++i) {
        EXPECT_LE(std::fabs(is[i].point.x - (cx - 0.9 * (was[i].point.x - cx))), 0.5) << i;
        EXPECT_LE(std::fabs(is[i].point.y - (cy + 0.9 * (was[i].point.y - cy))), 0.5) << i;
    }
}

TEST_F(EditTest, FitRepeatTakesTheLargestScaleThatFits) {
    const ToolRun run =
        Run({"edit", flower(), "g.csv", "--fit-repeat", "8/4", "--machine", machine()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string said = "scaled ";
    const std::size_t at = run.out.find(said);
    ASSERT_NE(at, std::string::npos) << run.out;
    EXPECT_NE(run.out.find("% to fit the repeat of 54.14 mm (8/4)"), std::string::npos) << run.out;
    const double percent = std::stod(run.out.substr(at + said.size()));

    const auto overlaps = [this](const std::string& file) {
        const ToolRun check = Run({"check", file, "--machine", machine(), "--repeat", "8/4"});
        return check.out.find("more than the repeat") != std::string::npos;
    };
    EXPECT_TRUE(overlaps(flower()));
    EXPECT_FALSE(overlaps("g.csv"));
    // The percentage shown, a hundredth more, is too wide already.
    char larger[32];
    std::snprintf(larger, sizeof larger, "%.2f", percent + 0.01);
    ASSERT_EQ(Run({"edit", flower(), "h.csv", "--scale", larger}).exitCode, 0);
    EXPECT_TRUE(overlaps("h.csv"));
}

TEST_F(EditTest, EachEditOnASmallDesign) {
    WriteText("a.csv", std::string(kHeader) + "1,0,0,0,0,0,0\n"
                                              "0,10,0,0,0,0,0\n"
                                              "8,10,0,0,131,4,5\n"
                                              "0,30,20,0,0,0,0\n"
                                              "9,30,20,0,0,0,0\n");
    WriteText("b.csv", std::string(kHeader) + "0,1,1,0,0,0,0\n");
    const struct {
        std::vector<std::string> edit;
        std::string expected;
    } cases[] = {
        {{"--scale", "50"},
         "1,10,5,0,0,0,0\n0,15,5,0,0,0,0\n8,15,5,0,131,4,5\n"
         "0,25,15,0,0,0,0\n9,25,15,0,0,0,0\n"},
        {{"--scale-x", "200", "--about", "10,0"},
         "1,-10,0,0,0,0,0\n0,10,0,0,0,0,0\n"
         "8,10,0,0,131,4,5\n0,50,20,0,0,0,0\n"
         "9,50,20,0,0,0,0\n"},
        {{"--scale-y", "150"},
         "1,0,-5,0,0,0,0\n0,10,-5,0,0,0,0\n8,10,-5,0,131,4,5\n"
         "0,30,25,0,0,0,0\n9,30,25,0,0,0,0\n"},
        {{"--mirror", "y"},
         "1,0,20,0,0,0,0\n0,10,20,0,0,0,0\n8,10,20,0,131,4,5\n"
         "0,30,0,0,0,0,0\n9,30,0,0,0,0,0\n"},
        {{"--rotate", "90", "--about", "0,0"},
         "1,0,0,0,0,0,0\n0,0,10,0,0,0,0\n"
         "8,0,10,0,131,4,5\n0,-20,30,0,0,0,0\n"
         "9,-20,30,0,0,0,0\n"},
        {{"--move-to=-5,5"},
         "1,-15,5,0,0,0,0\n0,-5,5,0,0,0,0\n8,-5,5,0,131,4,5\n"
         "0,15,25,0,0,0,0\n9,15,25,0,0,0,0\n"},
        {{"--move-to", "0,0", "--origin", "centre"},
         "1,-20,-10,0,0,0,0\n0,-10,-10,0,0,0,0\n"
         "8,-10,-10,0,131,4,5\n0,10,10,0,0,0,0\n"
         "9,10,10,0,0,0,0\n"},
        {{"--merge", "b.csv", "--at", "100,0", "--colors", "0=7"},
         "1,0,0,7,0,0,0\n0,10,0,7,0,0,0\n8,10,0,7,131,4,5\n0,30,20,7,0,0,0\n"
         "9,30,20,7,0,0,0\n2,30,20,1,0,0,0\n1,100,0,1,0,0,0\n0,100,0,1,0,0,0\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"edit", "a.csv", "out.csv"};
        args.insert(args.end(), c.edit.begin(), c.edit.end());
        const ToolRun run = Run(args);
        ASSERT_EQ(run.exitCode, 0) << c.edit[0] << ": " << run.err;
        EXPECT_EQ(ReadText("out.csv"), kHeader + c.expected) << c.edit[0];
    }
}

// The colour numbers of the merged design go on as each stop raises them,
// so that the machine formats, which count stops, read it back unchanged.
TEST_F(EditTest, AMergedDesignReadsBackFromTheMachineFormatsUnchanged) {
    for (const char* out : {"pair.t15", "pair.pat"}) {
        const ToolRun run = Run({"edit", flower(), out, "--merge", flower(), "--at", "600,-40"});
        EXPECT_EQ(run.exitCode, 0) << out;
        EXPECT_EQ(run.err, "") << out;
        EXPECT_EQ(run.out.substr(run.out.find(" -> ")),
                  std::string(" -> ") + out + ": 1017 stitches\n");
    }
}

TEST_F(EditTest, WarnsOfWhatTheEditAndTheFormatChange) {
    WriteText("a.csv", std::string(kHeader) + "1,0,0,0,0,0,0\n0,0,0,0,0,0,0\n"
                                              "0,10,0,0,0,0,0\n0,20,0,0,0,0,0\n");
    ToolRun run = Run({"edit", "a.csv", "a.t15", "--scale", "10"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::size_t edit = run.err.find(
        "warning: a.t15: the edit makes 2 stitches no longer than MIN_STITCH (1 unit), which T15 "
        "leaves out: stitches 2-3\n");
    const std::size_t format = run.err.find("warning: a.t15: 1 stitch of 0.1 mm or less left out");
    EXPECT_NE(edit, std::string::npos) << run.err;
    EXPECT_NE(format, std::string::npos) << run.err;
    EXPECT_LT(edit, format) << run.err;

    run = Run({"edit", "a.csv", "b.t15", "--scale", "10", "--strict"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("b.t15: not written: its format changes the design"), std::string::npos)
        << run.err;
    EXPECT_EQ(Listing(), (std::vector<std::string>{"a.csv", "a.t15"}));
}

TEST_F(EditTest, FailuresSayWhyAndWriteNothing) {
    WriteText("a.csv", std::string(kHeader) + "0,0,0,0,0,0,0\n0,1000,0,0,0,0,0\n");
    WriteText("m.json", "{\"needles\": 0}\n");
    WriteText("two.json", "{\"needles\": 2}\n");
    const struct {
        std::vector<std::string> args;
        int exitCode;
        std::string error;
    } cases[] = {
        {{"--scale", "4050", "--about", "0,0"},
         1,
         "out.csv: not written: the edit puts stitch 1 at x 40500, beyond the coordinates of a "
         "design (-32768 to 32767)"},
        {{"--move-to", "32000,0"}, 1, "out.csv: not written: the edit puts stitch 1 at x 33000"},
        {{"--merge", "a.csv", "--at", "32000,0"},
         1,
         "out.csv: not written: the merged design: the edit puts stitch 1 at x 33000"},
        {{"--merge", "missing.csv"}, 1, "missing.csv: no such file"},
        {{"--fit-repeat", "8/4", "--machine", "missing.json"}, 1, "missing.json"},
        {{"--fit-repeat", "8/4", "--machine", "m.json"}, 1, "m.json"},
        {{"--rotate", "90", "--machine", "m.json"}, 1, "m.json"},
        {{"--fit-repeat", "8/4", "--machine", "two.json"},
         1,
         "--fit-repeat 8/4: the machine has no two needles that far apart"},
        {{}, 2, "nothing to edit"},
        {{"--scale", "0"}, 2, "--scale: '0' is not a percentage above 0"},
        {{"--scale-x", "-5"}, 2, "--scale-x"},
        {{"--scale", "90", "--scale-x", "80"}, 2, "excludes"},
        {{"--scale", "90", "--fit-repeat", "8/4"}, 2, "excludes"},
        {{"--fit-repeat", "8"}, 2, "--fit-repeat: '8' is not a repeat n/4"},
        {{"--mirror", "z"}, 2, "--mirror"},
        {{"--rotate", "x"}, 2, "--rotate"},
        {{"--move-to", "1"}, 2, "--move-to: '1' is not X,Y in design units"},
        {{"--about", "a,b", "--rotate", "5"}, 2, "--about: 'a,b' is not X,Y"},
        {{"--at", "1,1"}, 2, "--at requires --merge"},
        {{"--origin", "middle", "--move-to", "0,0"}, 2, "--origin"},
        {{"--colors", "1=2,1=3"}, 2, "--colors: colour 1 is named twice"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"edit", "a.csv", "out.csv"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ToolRun run = Run(args);
        const std::string label = c.args.empty() ? "no edit" : c.args[0];
        EXPECT_EQ(run.exitCode, c.exitCode) << label << ": " << run.err;
        EXPECT_NE(run.err.find(c.error), std::string::npos) << label << " gave: " << run.err;
        EXPECT_EQ(run.out, "") << label;
        EXPECT_EQ(Listing(), (std::vector<std::string>{"a.csv", "m.json", "two.json"})) << label;
    }
}

} // namespace
