#include "tests/tools/tool_test.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <sstream>

namespace {

// The text with each "delivery/" as the system writes a file of the folder.
std::string Listed(std::string text) {
    const std::string folder = (std::filesystem::path("delivery") / "").string();
    for (std::size_t at = 0; (at = text.find("delivery/", at)) != std::string::npos;
         at += folder.size())
        text.replace(at, 9, folder);
    return text;
}

// A folder of designs as a delivery brings them: one that fits, one with a
// float, one too wide for 8/4, and one that is no design at all.
class ManyFilesTest : public ToolTest {
protected:
    void SetUp() override {
        ToolTest::SetUp();
        std::filesystem::create_directory(Path("delivery"));
        const std::string head = "type,x,y,color,code,arg1,arg2\n";
        WriteText("delivery/a-fits.csv", head + "0,0,0,0,0,0,0\n0,50,0,0,0,0,0\n");
        WriteText("delivery/b-float.csv", head + "0,0,0,0,0,0,0\n0,0,300,0,0,0,0\n");
        WriteText("delivery/c-wide.csv", head + "0,0,0,0,0,0,0\n0,100,0,0,0,0,0\n"
                                                "0,200,0,0,0,0,0\n0,300,0,0,0,0,0\n"
                                                "0,400,0,0,0,0,0\n0,500,0,0,0,0,0\n"
                                                "0,600,0,0,0,0,0\n");
        WriteText("delivery/d-broken.pat", "junk");
        WriteText("delivery/notes.txt", "not a design");
    }
};

TEST_F(ManyFilesTest, EachFileUnderItsNameInOrderThenASummary) {
    const ToolRun run = Run({"check", "delivery", "--repeat", "8/4"});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(run.out,
              Listed("delivery/a-fits.csv\n"
              "delivery/a-fits.csv: no problems found\n"
              "delivery/b-float.csv\n"
              "-  note  1 float longer than 20.0 mm, up to 30.0 mm, to be cut by hand "
              "(stitches 1)\n"
              "delivery/b-float.csv: no problems, 1 note\n"
              "delivery/c-wide.csv\n"
              "-  problem  the design is 60.00 mm wide, 5.86 mm more than the repeat of 54.14 mm "
              "(8/4): stitches 6 at its right edge overlap stitches 0 at the left edge of the "
              "next copy\n"
              "-  note  the design fits from 12/4, 81.21 mm; at 8/4: scaled to 90 %\n"
              "delivery/c-wide.csv: 1 problem, 1 note\n"
              "delivery/d-broken.pat\n"
              "0  problem  too short for the header and the trailer: 0 whole records\n"
              "0  problem  the length is not a multiple of 5: 4 bytes left over, not read\n"
              "delivery/d-broken.pat: 2 problems\n"
              "4 files: 1 fit, 1 with notes, 2 with problems\n"));
}

TEST_F(ManyFilesTest, TheExitCodeFollowsTheWorstFile) {
    const struct {
        std::vector<std::string> args;
        int exitCode;
    } cases[] = {
        {{"check", "delivery/a-fits.csv", "delivery/b-float.csv", "--repeat", "8/4"}, 0},
        {{"check", "delivery/a-fits.csv", "delivery/b-float.csv", "--repeat", "8/4",
          "--notes-fail"},
         1},
        {{"check", "delivery/a-fits.csv", "delivery/c-wide.csv"}, 0},
        {{"check", "delivery/a-fits.csv", "delivery/c-wide.csv", "--repeat", "8/4"}, 1},
        {{"check", "delivery/a-fits.csv", "missing.csv"}, 1},
        {{"info", "delivery/a-fits.csv", "delivery/c-wide.csv"}, 0},
        {{"info", "delivery/a-fits.csv", "missing.csv"}, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Run(c.args).exitCode, c.exitCode) << testing::PrintToString(c.args);
}

TEST_F(ManyFilesTest, JsonIsOneRecordPerFileInOrder) {
    const ToolRun run = Run({"check", "delivery", "missing.csv", "--repeat", "8/4", "--json"});
    EXPECT_EQ(run.exitCode, 1);
    std::istringstream lines(run.out);
    std::vector<nlohmann::json> records;
    for (std::string line; std::getline(lines, line);)
        records.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(records.size(), 5u) << run.out;
    const char* verdicts[] = {"fits", "notes", "problems", "problems", "failed"};
    for (std::size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(records[i]["verdict"], verdicts[i]) << records[i];
    EXPECT_EQ(records[1]["floats"], nlohmann::json::parse(R"({"longerThanMm": 20.0, "count": 1,
                                                   "longestMm": 30.0, "totalMm": 30.0,
                                                   "acrossTrims": 0})"));
    EXPECT_EQ(records[2]["remedy"]["repeat"]["fitsFrom"], "12/4");
    EXPECT_EQ(records[2]["remedy"]["repeat"]["scalePercent"], 90);
    EXPECT_EQ(records[4]["error"], "missing.csv: no such file or folder");

    const ToolRun info = Run({"info", "delivery", "--json"});
    std::istringstream infoLines(info.out);
    std::vector<std::string> files;
    for (std::string line; std::getline(infoLines, line);)
        files.push_back(nlohmann::json::parse(line)["file"]);
    EXPECT_EQ(files, (std::vector<std::string>{Listed("delivery/a-fits.csv"),
                                               Listed("delivery/b-float.csv"),
                                               Listed("delivery/c-wide.csv")}));
    EXPECT_NE(info.err.find("d-broken.pat"), std::string::npos) << info.err;
}

// Each design's info as alone, a blank line between them, then how many
// were read and, on a machine, the run of them all.
TEST_F(ManyFilesTest, InfoOfAFolderEndsWithWhatItRead) {
    const ToolRun run = Run({"info", "delivery", "--repeat", "8/4"});
    EXPECT_EQ(run.exitCode, 1);
    const ToolRun alone = Run({"info", Listed("delivery/a-fits.csv"), "--repeat", "8/4"});
    EXPECT_EQ(run.out.substr(0, alone.out.size() + 1), alone.out + "\n");
    EXPECT_EQ(run.out.substr(run.out.rfind("\n\n")),
              "\n\n4 files: 3 read, 1 not read; 3 s on the machine in all\n");
    EXPECT_EQ(run.err.substr(0, 31), Listed("schiffli: delivery/d-broken.pat")) << run.err;
}

TEST_F(ManyFilesTest, OneFileAloneKeepsItsOwnOutput) {
    const ToolRun alone = Run({"check", "delivery/c-wide.csv"});
    EXPECT_EQ(alone.out, "delivery/c-wide.csv: no problems found\n");
    const ToolRun info = Run({"info", "delivery/a-fits.csv", "--json"});
    EXPECT_EQ(nlohmann::json::parse(info.out)["file"], "delivery/a-fits.csv");
    EXPECT_NE(info.out.find("\n  \"format\""), std::string::npos) << info.out;
}

TEST_F(ManyFilesTest, AFolderWithoutDesignsIsAFailure) {
    std::filesystem::create_directory(Path("empty"));
    for (const char* command : {"check", "info"}) {
        const ToolRun run = Run({command, "empty"});
        EXPECT_EQ(run.exitCode, 1) << command;
        EXPECT_EQ(run.err, "schiffli: empty: no design files in it\n") << command;
    }
}

} // namespace
