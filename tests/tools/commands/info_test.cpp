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

TEST_F(InfoTest, JsonCountsTypesAndMeasuresTheNeedlePoints) {
    WriteText("d.csv", kDesign);
    const ToolRun run = Run({"info", "d.csv", "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto info = nlohmann::json::parse(run.out);
    EXPECT_EQ(info["file"], "d.csv");
    EXPECT_EQ(info["format"], "CSV stitch list");
    EXPECT_EQ(info["size"], std::string(kDesign).size());
    EXPECT_EQ(info["stitches"], nlohmann::json::parse(R"({"total":9,"stitched":4,"jumps":1,
        "colorStops":1,"stops":0,"commands":1,"borerOn":1,"borerOff":1,"other":0})"));
    EXPECT_EQ(info["needlePoints"],
              nlohmann::json::parse(R"({"total":5,"stitches":3,"stops":1,"holes":1})"));
    // Lines: 5 units, none to the stop in its place, 50 from it in colour 3.
    EXPECT_EQ(info["colors"], nlohmann::json::parse(R"([
        {"color":0,"stitches":2,"stitchedLines":1,"threadLengthMm":0.5,"travelLines":0,
         "travelLengthMm":0.0,"longestStitchMm":0.5,"trims":0},
        {"color":3,"stitches":1,"stitchedLines":1,"threadLengthMm":5.0,"travelLines":0,
         "travelLengthMm":0.0,"longestStitchMm":5.0,"trims":0}])"));
    EXPECT_EQ(info["boundingBox"], nlohmann::json::parse(R"({"minX":20,"minY":45,"maxX":50,
        "maxY":100,"widthMm":3.0,"heightMm":5.5})"));
    EXPECT_EQ(info["floatLimitMm"], 20.0);
    EXPECT_EQ(info["stitchedLines"], 2);
    EXPECT_DOUBLE_EQ(info["threadLengthMm"].get<double>(), 5.5);
    EXPECT_EQ(info["travel"], nlohmann::json::parse(R"({"lines":0,"lengthMm":0.0})"));
    EXPECT_DOUBLE_EQ(info["longestStitchMm"].get<double>(), 5.0);
    EXPECT_EQ(info["borerSections"], 1);
}

TEST_F(InfoTest, TextShowsTheSameForPeople) {
    WriteText("d.csv", kDesign);
    const ToolRun run = Run({"info", "d.csv"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (const char* expected :
         {"format           CSV stitch list\n", "stitches         9\n", "  stitched       4\n",
          "needle points    5: 3 stitches, 1 stop, 1 hole\n",
          "thread length    5.5 mm in 2 lines\n",
          "travel           0 lines, 0.0 mm (lines longer than 20.0 mm)\n",
          "longest stitch   5.0 mm\n",
          "colours          0: 2 stitches, thread 0.5 mm, longest 0.5 mm\n"
          "                 3: 1 stitch, thread 5.0 mm, longest 5.0 mm\n",
          "bounding box     x 20..50, y 45..100 units; 3.0 mm x 5.5 mm\n",
          "borer sections   1\n"})
        EXPECT_NE(run.out.find(expected), std::string::npos) << expected << "in:\n" << run.out;
}

TEST_F(InfoTest, TheFloatLimitDecidesWhatIsTravel) {
    WriteText("d.csv", kDesign);
    const ToolRun run = Run({"info", "d.csv", "--float-limit", "4.5"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (const char* expected :
         {"thread length    0.5 mm in 1 line\n",
          "travel           1 line, 5.0 mm (lines longer than 4.5 mm)\n",
          "longest stitch   0.5 mm\n",
          "                 3: 1 stitch, thread 0.0 mm, travel 1 line, 5.0 mm\n"})
        EXPECT_NE(run.out.find(expected), std::string::npos) << expected << "in:\n" << run.out;
    for (const char* limit : {"0", "-1", "x"})
        EXPECT_EQ(Run({"info", "d.csv", "--float-limit", limit}).exitCode, 2) << limit;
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
