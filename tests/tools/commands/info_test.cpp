#include "tests/tools/tool_test.h"

#include <nlohmann/json.hpp>

namespace {

using InfoTest = ToolTest;

// A jump to the start, a 3-4-5 stitch, a colour stop, a borer section and
// a command stitch.
const char kDesign[] = "type,x,y,color,code,arg1,arg2\n"
                       "1,-10,5,0,0,0,0\n"
                       "0,20,45,0,0,0,0\n"
                       "0,20,50,0,0,0,0\n"
                       "2,20,50,0,254,3,0\n"
                       "0,50,90,3,0,0,0\n"
                       "8,50,90,3,0,0,0\n"
                       "0,50,100,3,0,0,0\n"
                       "9,50,100,3,0,0,0\n"
                       "6,50,100,3,131,1,0\n";

TEST_F(InfoTest, JsonCountsTypesColoursAndMeasures) {
    WriteText("d.csv", kDesign);
    const ToolRun run = Run({"info", "d.csv", "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto info = nlohmann::json::parse(run.out);
    EXPECT_EQ(info["file"], "d.csv");
    EXPECT_EQ(info["format"], "CSV stitch list");
    EXPECT_EQ(info["size"], std::string(kDesign).size());
    EXPECT_EQ(info["stitches"], nlohmann::json::parse(R"({"total":9,"stitched":4,"jumps":1,
        "colorStops":1,"stops":0,"commands":1,"borerOn":1,"borerOff":1,"other":0})"));
    EXPECT_EQ(info["colors"],
              nlohmann::json::parse(R"([{"color":0,"stitches":2},{"color":3,"stitches":2}])"));
    EXPECT_EQ(info["boundingBox"], nlohmann::json::parse(R"({"minX":-10,"minY":5,"maxX":50,
        "maxY":100,"widthMm":6.0,"heightMm":9.5})"));
    // Stitched moves: 50 (from the jump), 5, 50 (after the stop), 10.
    EXPECT_DOUBLE_EQ(info["threadLengthMm"].get<double>(), 11.5);
    EXPECT_DOUBLE_EQ(info["longestStitchMm"].get<double>(), 5.0);
    EXPECT_EQ(info["borerSections"], 1);
}

TEST_F(InfoTest, TextShowsTheSameForPeople) {
    WriteText("d.csv", kDesign);
    const ToolRun run = Run({"info", "d.csv"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (const char* expected :
         {"format           CSV stitch list\n", "stitches         9\n", "  stitched       4\n",
          "colours          0 (2 stitches), 3 (2 stitches)\n",
          "bounding box     x -10..50, y 5..100 units; 6.0 mm x 9.5 mm\n",
          "thread length    11.5 mm\n", "longest stitch   5.0 mm\n", "borer sections   1\n"})
        EXPECT_NE(run.out.find(expected), std::string::npos) << expected << "in:\n" << run.out;
}

TEST_F(InfoTest, UnreadableFilesFailWithoutOutput) {
    WriteText("empty.json", "{\"stitches\": []}");
    WriteText("d.exe", "not a design");
    const struct {
        std::string file;
        std::string error;
    } cases[] = {
        {"missing.csv", "missing.csv: no such file"},
        {"empty.json", "empty.json: the design has no stitches"},
        {"d.exe", "d.exe: unknown extension .exe"},
    };
    for (const auto& c : cases) {
        const ToolRun run = Run({"info", c.file, "--json"});
        EXPECT_EQ(run.exitCode, 1) << c.file;
        EXPECT_EQ(run.out, "") << c.file;
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
    }
}

} // namespace
