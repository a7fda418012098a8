#include "tests/tools/machine/needle_fixtures.h"
#include "tests/tools/tool_test.h"
#include "tools/schiffli/machine/production_estimate.h"

#include <nlohmann/json.hpp>

namespace {

class ProductionEstimateTest : public ToolTest {
protected:
    void SetUp() override {
        ToolTest::SetUp();
        ExportNpf(Path("rows.npf"), {EveryNth(1), EveryNth(2)});
        WriteText("m.json", R"({"name": "test machine", "stitchesPerMinute": 300,
                                "secondsPerStop": 30})");
        // 10 mm of colour 0, a colour stop, 5 mm of colour 1, then a jump to a
        // stitch 90 mm away: travel, whose thread is cut and not counted.
        WriteText("d.csv", "type,x,y,color,code,arg1,arg2\n"
                           "0,0,0,0,0,0,0\n0,100,0,0,0,0,0\n2,100,0,1,254,1,0\n"
                           "0,100,50,1,0,0,0\n1,1000,0,1,0,0,0\n0,1000,0,1,0,0,0\n");
    }
    nlohmann::json Production(const std::vector<std::string>& extra) const {
        std::vector<std::string> args = {"info", "d.csv", "--json", "--machine", "m.json"};
        args.insert(args.end(), extra.begin(), extra.end());
        const ToolRun run = Run(args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return nlohmann::json::parse(run.out)["production"];
    }
};

TEST_F(ProductionEstimateTest, RunTimeAndThreadFromTheNeedlePoints) {
    const nlohmann::json p = Production({"--needles", "rows.NPF:1"});
    EXPECT_EQ(p, nlohmann::json::parse(R"({"machine": "test machine", "profile": "m.json",
        "workingNeedles": 504, "workingFrom": "pattern 1 of rows.NPF",
        "needlePoints": 5, "stops": 1, "stitchingSeconds": 1.0, "stopSeconds": 30.0,
        "runSeconds": 31.0, "threadPerNeedleM": 0.02, "threadForRowM": 7.56,
        "colors": [{"color": 0, "perNeedleM": 0.01, "forRowM": 5.04},
                   {"color": 1, "perNeedleM": 0.01, "forRowM": 2.52}],
        "floats": {"longerThanMm": 20.0, "count": 1, "longestMm": 90.14, "totalMm": 90.14,
                   "acrossTrims": 0},
        "remedy": {"repeat": {"asked": "8/4", "askedMm": 54.14, "scalePercent": 54,
                              "fitsFrom": "16/4", "fitsFromMm": 108.28, "fitsFromNeedles": 4},
                   "frameTravel": null}})"));
    const ToolRun text = Run({"info", "d.csv", "--machine", "m.json", "--needles", "rows.NPF:1"});
    EXPECT_NE(text.out.find("machine          m.json (test machine)\n"
                            "working needles  504 (pattern 1 of rows.NPF)\n"
                            "run time         31 s: 5 needle points at 300 per minute, 1 stop of "
                            "30 s\n"
                            "thread           0.01 m per needle, 7.56 m for the row\n"
                            "  colour 0       0.01 m per needle, 5.04 m for the row\n"
                            "  colour 1       0.01 m per needle, 2.52 m for the row\n"),
              std::string::npos)
        << text.out;
}

TEST_F(ProductionEstimateTest, TheWorkingNeedlesComeFromThePatternTheCountOrTheProfile) {
    WriteText("few.json", R"({"needles": 400})");
    const struct {
        std::vector<std::string> args;
        int working;
        std::string from;
    } cases[] = {
        {{"--needles", "rows.NPF"}, 1008, "pattern 0 of rows.NPF"},
        {{"--working-needles", "7"}, 7, "--working-needles"},
        {{"--repeat", "8/4"}, 504, "--repeat 8/4"},
        {{"--repeat", "12/4"}, 336, "--repeat 12/4"},
        {{}, 1008, "every needle"},
    };
    for (const auto& c : cases) {
        const nlohmann::json p = Production(c.args);
        EXPECT_EQ(p["workingNeedles"], c.working) << c.from;
        EXPECT_EQ(p["workingFrom"], c.from);
        EXPECT_DOUBLE_EQ(p["threadForRowM"].get<double>(), std::round(15.0 * c.working / 10) / 100)
            << c.from;
    }
    const nlohmann::json few = nlohmann::json::parse(Run({"info", "d.csv", "--json", "--machine",
                                                          "few.json", "--needles", "rows.NPF:1"})
                                                         .out)["production"];
    EXPECT_EQ(few["workingNeedles"], 200);
    EXPECT_EQ(few["workingFrom"], "pattern 1 of rows.NPF, on the machine's 400 needles");
    const ToolRun run = Run({"info", "d.csv", "--json", "--machine", "few.json"});
    EXPECT_EQ(nlohmann::json::parse(run.out)["production"]["workingNeedles"], 400);
    EXPECT_FALSE(nlohmann::json::parse(Run({"info", "d.csv", "--json"}).out).contains("production"));
}

TEST_F(ProductionEstimateTest, RunTimesReadAsHoursMinutesAndSeconds) {
    EXPECT_EQ(DurationText(0.4), "0 s");
    EXPECT_EQ(DurationText(31), "31 s");
    EXPECT_EQ(DurationText(469.4), "7 min 49 s");
    EXPECT_EQ(DurationText(3725), "1 h 02 min 05 s");
}

TEST_F(ProductionEstimateTest, NeedleFilesTakeNoWorkingNeedles) {
    const ToolRun run = Run({"info", "rows.NPF", "--working-needles", "3"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("rows.NPF holds no design"), std::string::npos) << run.err;
}

} // namespace
