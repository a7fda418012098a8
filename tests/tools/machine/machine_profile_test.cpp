#include "tests/tools/tool_test.h"

#include <nlohmann/json.hpp>

namespace {

using MachineProfileTest = ToolTest;

const std::string kExamples = ExamplesDir() + "/machines/";

TEST_F(MachineProfileTest, WithoutAFileEveryValueIsTheDefault) {
    const ToolRun run = Run({"machine", "--show"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "profile          built-in defaults\n"
                       "name             (none)\n"
                       "needle gauge     27.07 mm (4/4)  (default)\n"
                       "needles          1008 (27.26 m from the first to the last)  (default)\n"
                       "frame travel x   162.42 mm  (default)\n"
                       "frame travel y   350 mm  (default)\n"
                       "longest stitch   12 mm  (default)\n"
                       "speed            200 stitches per minute  (default)\n"
                       "per stop         60 seconds  (default)\n"
                       "design unit      0.1 mm  (default)\n");
}

TEST_F(MachineProfileTest, AFileSetsWhatItNamesAndTheRestStaysDefault) {
    WriteText("m.json", R"({"needleGaugeMm": 40.605, "stitchesPerMinute": 700,
                            "secondsPerStop": 0, "name": "narrow"})");
    const ToolRun run = Run({"machine", "--show", "--machine", "m.json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (const char* expected : {"profile          m.json\n", "name             narrow\n",
                                 "needle gauge     40.605 mm (6/4)\n",
                                 "speed            700 stitches per minute\n",
                                 "per stop         0 seconds\n",
                                 "design unit      0.1 mm  (default)\n"})
        EXPECT_NE(run.out.find(expected), std::string::npos) << expected << "in:\n" << run.out;
}

TEST_F(MachineProfileTest, JsonIsACompleteProfileThatReadsBackTheSame) {
    for (const char* name :
         {"gauge-4-4-15-yards.json", "gauge-4-4-21-yards.json", "gauge-6-4-15-yards.json"}) {
        const std::string example = kExamples + name;
        const ToolRun shown = Run({"machine", "--show", "--json", "--machine", example});
        ASSERT_EQ(shown.exitCode, 0) << name << ": " << shown.err;
        EXPECT_EQ(nlohmann::json::parse(shown.out), nlohmann::json::parse(ReadText(example)))
            << name;
        WriteText("again.json", shown.out);
        EXPECT_EQ(Run({"machine", "--show", "--json", "--machine", "again.json"}).out, shown.out);
    }
}

TEST_F(MachineProfileTest, BadProfilesFailNamingTheFileAndTheKey) {
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {R"({"needleGaugeMm": 0})", "\"needleGaugeMm\" must be a number from 1 to 1000"},
        {R"({"needleGaugeMm": 1e308})", "\"needleGaugeMm\" must be a number from 1 to 1000"},
        {R"({"needleGaugeMm": "27"})", "\"needleGaugeMm\" must be a number from 1 to 1000"},
        {R"({"secondsPerStop": -1})", "\"secondsPerStop\" must be a number from 0 to 86400"},
        {R"({"designUnitMm": 1e-300})", "\"designUnitMm\" must be a number from 0.001 to 10"},
        {R"({"stitchesPerMinute": 1e9})",
         "\"stitchesPerMinute\" must be a number from 1 to 100000"},
        {R"({"needles": 2.5})", "\"needles\" must be a whole number from 1 to 100000"},
        {R"({"needles": 100001})", "\"needles\" must be a whole number from 1 to 100000"},
        {R"({"speed": 700})", "unknown key \"speed\" (known: name, needleGaugeMm, needles,"},
        {R"({"name": 3})", "\"name\" must be a text"},
        {R"([1, 2])", "expected an object of machine values"},
        {R"({"needles": 5)", "not valid JSON at byte 14"},
        {"{\"name\": " + std::string(100, '['), "nested more than 64 levels deep"},
        {R"({"name": [1, 2]})", "\"name\" must be a text"},
    };
    for (const auto& c : cases) {
        WriteText("m.json", c.text);
        const ToolRun run = Run({"machine", "--show", "--machine", "m.json"});
        EXPECT_EQ(run.exitCode, 1) << c.text;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.rfind("schiffli: m.json: " + c.error, 0), 0u) << run.err;
    }
    const ToolRun missing = Run({"machine", "--show", "--machine", "none.json"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err.rfind("schiffli: none.json: no such file", 0), 0u) << missing.err;
}

TEST_F(MachineProfileTest, TheGaugeOfAProfileSetsTheRepeatsThatInfoShows) {
    WriteText("p.json", R"({"patterns": [{"needles": 1008, "rapport": 1, "working": "0-1007/2"},
        {"needles": 1008, "rapport": 1, "working": "0-1007/3"}]})");
    ASSERT_EQ(Run({"convert", "p.json", "p.npf"}).exitCode, 0);
    const ToolRun run =
        Run({"info", "p.npf", "--machine", kExamples + "gauge-6-4-15-yards.json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("every 2nd needle from needle 0 to 1006: 12/4, 81.21 mm\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("every 3rd needle from needle 0 to 1005: 18/4, 121.81 mm\n"),
              std::string::npos)
        << run.out;
}

} // namespace
