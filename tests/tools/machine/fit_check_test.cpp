#include "tests/tools/machine/needle_fixtures.h"
#include "tests/tools/tool_test.h"

namespace {

class FitCheckTest : public ToolTest {
protected:
    void SetUp() override {
        ToolTest::SetUp();
        ExportNpf(Path("rows.npf"), {EveryNth(1), EveryNth(2), EveryNth(3, 1),
                                     OnlyNeedles({10, 12, 13, 17})});
        // Long enough stitches and travel that only the width can fail.
        WriteText("roomy.json", R"({"frameTravelXMm": 1000, "frameTravelYMm": 1000,
                                   "longestStitchMm": 1000})");
    }
    // Two stitches at each edge of a design `width` units wide.
    void WriteDesign(int width) const {
        const std::string right = std::to_string(width);
        WriteText("d.csv", "type,x,y,color,code,arg1,arg2\n0,0,0,0,0,0,0\n0,0,10,0,0,0,0\n0," +
                               right + ",0,0,0,0,0\n0," + right + ",10,0,0,0,0\n");
    }
    // What check says of the design as a whole, the lines that start with
    // `lead`; exitCode gets its exit code.
    std::string Fit(std::vector<std::string> args, int* exitCode = nullptr,
                    const std::string& lead = "-  ") const {
        args.insert(args.begin(), {"check", "d.csv"});
        const ToolRun run = Run(args);
        if (exitCode)
            *exitCode = run.exitCode;
        std::string lines;
        for (std::size_t at = 0; (at = run.out.find(lead, at)) != std::string::npos;) {
            const std::size_t end = run.out.find('\n', at) + 1;
            lines += run.out.substr(at, end - at);
            at = end;
        }
        return lines;
    }
};

TEST_F(FitCheckTest, ADesignWiderThanTheRepeatOverlapsByExactlyTheDifference) {
    const struct {
        std::string row;
        int width;
        std::string overlap; // empty when it fits
    } cases[] = {
        {"rows.NPF:0", 270, ""},
        {"rows.NPF:0", 271, "27.10 mm wide, 0.03 mm more than the repeat of 27.07 mm (4/4) "
                            "between working needles 0 and 1"},
        {"rows.NPF:1", 541, ""},
        {"rows.NPF:1", 552, "55.20 mm wide, 1.06 mm more than the repeat of 54.14 mm (8/4) "
                            "between working needles 0 and 2"},
        {"rows.NPF:2", 812, ""},
        {"rows.NPF:2", 813, "81.30 mm wide, 0.09 mm more than the repeat of 81.21 mm (12/4) "
                            "between working needles 1 and 4"},
        {"rows.NPF:3", 300, "30.00 mm wide, 2.93 mm more than the repeat of 27.07 mm (4/4) "
                            "between working needles 12 and 13"},
        {"8/4", 541, ""},
        {"8/4", 552, "55.20 mm wide, 1.06 mm more than the repeat of 54.14 mm (8/4)"},
        {"16/4", 1090, "109.00 mm wide, 0.72 mm more than the repeat of 108.28 mm (16/4)"},
        {"", 271, "27.10 mm wide, 0.03 mm more than the repeat of 27.07 mm (4/4)"},
    };
    for (const auto& c : cases) {
        WriteDesign(c.width);
        std::vector<std::string> args = {"--machine", "roomy.json"};
        if (!c.row.empty())
            args.insert(args.end(), {c.row.find('/') == std::string::npos ? "--needles" : "--repeat",
                                     c.row});
        const std::string expected =
            c.overlap.empty() ? ""
                              : "-  problem  the design is " + c.overlap +
                                    ": stitches 2-3 at its right edge overlap stitches 0-1 at "
                                    "the left edge of the next copy\n";
        int exitCode = -1;
        EXPECT_EQ(Fit(args, &exitCode, "-  problem"), expected) << c.row << " " << c.width;
        EXPECT_EQ(exitCode, c.overlap.empty() ? 0 : 1) << c.row << " " << c.width;
    }
}

// The line of 55.21 mm between the edges is travel, a float cut by hand, and
// no stitch.
TEST_F(FitCheckTest, TravelAndStitchLengthOfTheProfile) {
    WriteDesign(552);
    WriteText("small.json", R"({"frameTravelXMm": 50, "frameTravelYMm": 0.5,
                                "longestStitchMm": 0.5})");
    EXPECT_EQ(Fit({"--machine", "small.json", "--repeat", "24/4"}),
              "-  problem  the design is 55.20 mm wide, 5.20 mm more than the 50.00 mm the frame "
              "travels in x\n"
              "-  problem  the design is 1.00 mm tall, 0.50 mm more than the 0.50 mm the frame "
              "travels in y\n"
              "-  note  the design fits the frame travel of 50.00 mm x 0.50 mm scaled to 50 %\n"
              "-  problem  2 stitches are longer than the 0.50 mm the machine takes, up to 1.00 mm: "
              "stitches 1,3\n"
              "-  note  1 float longer than 20.0 mm, up to 55.2 mm, to be cut by hand "
              "(stitches 2)\n");
}

TEST_F(FitCheckTest, ABorerSectionBeyondTheNeedlesOwnRepeatIsANote) {
    WriteText("d.csv", "type,x,y,color,code,arg1,arg2\n"
                       "0,-100,0,0,0,0,0\n8,250,0,0,0,0,0\n0,300,10,0,0,0,0\n9,250,0,0,0,0,0\n"
                       "8,-20,0,0,0,0,0\n0,-25,5,0,0,0,0\n9,-20,0,0,0,0,0\n");
    EXPECT_EQ(Fit({"--machine", "roomy.json", "--repeat", "8/4"}),
              "-  note  the borer holes of stitch 2 reach 30.00 mm right of the needle, "
              "beyond its own repeat of 27.07 mm each side\n");
    EXPECT_EQ(Run({"check", "d.csv", "--repeat", "8/4", "--machine", "roomy.json"}).exitCode, 0);
    EXPECT_EQ(Fit({"--machine", "roomy.json", "--repeat", "12/4"}), "");
}

TEST_F(FitCheckTest, TheMachineOptionsNeedADesignAndARealPattern) {
    WriteDesign(100);
    const struct {
        std::vector<std::string> args;
        int exitCode;
        std::string error;
    } cases[] = {
        {{"check", "rows.NPF", "--repeat", "8/4"}, 2,
         "check: --machine, --needles and --repeat check how a design fits, and rows.NPF holds "
         "no design"},
        {{"check", "d.csv", "--needles", "d.csv"}, 2,
         "check: --needles: d.csv is no needle-pattern file (.npf) or design data file (.psr)"},
        {{"check", "d.csv", "--needles", "rows.NPF:4"}, 1,
         "rows.NPF: there is no pattern 4 (the file holds 4)"},
        {{"check", "d.csv", "--repeat", "8"}, 2, "check: --repeat: '8' is not a repeat n/4"},
        {{"check", "d.csv", "--repeat", "8/4", "--needles", "rows.NPF"}, 2, "excludes"},
        {{"check", "d.csv", "--machine", "none.json"}, 1, "none.json: no such file"},
    };
    for (const auto& c : cases) {
        const ToolRun run = Run(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.error;
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
    }
}

} // namespace

namespace {

// A machine makes the whole multiples of its gauge; --repeat names them in
// quarters of 27.07 mm.
TEST_F(FitCheckTest, ARepeatIsAcceptedOnlyWhenTheMachineMakesIt) {
    WriteDesign(100);
    WriteText("4-4.json", R"({})");
    WriteText("6-4.json", R"({"needleGaugeMm": 40.605, "needles": 338})");
    WriteText("2-4.json", R"({"needleGaugeMm": 13.535})");
    WriteText("inch.json", R"({"needleGaugeMm": 25.4})");
    const struct {
        const char* machine;
        const char* repeat;
        std::string refusal; // empty when accepted
    } cases[] = {
        {"4-4.json", "4/4", ""},
        {"4-4.json", "8/4", ""},
        {"4-4.json", "24/4", ""},
        {"4-4.json", "6/4", "6/4 is not a repeat of a 4/4 machine: 4/4, 8/4, 12/4, ..."},
        {"4-4.json", "2/4", "2/4 is not a repeat of a 4/4 machine: 4/4, 8/4, 12/4, ..."},
        {"6-4.json", "6/4", ""},
        {"6-4.json", "12/4", ""},
        {"6-4.json", "8/4", "8/4 is not a repeat of a 6/4 machine: 6/4, 12/4, 18/4, ..."},
        {"6-4.json", "4/4", "4/4 is not a repeat of a 6/4 machine: 6/4, 12/4, 18/4, ..."},
        {"2-4.json", "2/4", ""},
        {"2-4.json", "6/4", ""},
        {"2-4.json", "3/4", "3/4 is not a repeat of a 2/4 machine: 2/4, 4/4, 6/4, ..."},
        {"inch.json", "4/4",
         "4/4 is not a repeat of a machine of 25.40 mm gauge, which makes none of whole "
         "quarters: --needles names its working needles"},
    };
    for (const auto& c : cases) {
        const ToolRun run =
            Run({"check", "d.csv", "--machine", c.machine, "--repeat", c.repeat});
        const std::string said = c.machine + std::string(" ") + c.repeat + ": " + run.err;
        if (c.refusal.empty()) {
            EXPECT_EQ(run.exitCode, 0) << said;
            continue;
        }
        EXPECT_EQ(run.exitCode, 2) << said;
        EXPECT_EQ(run.err, "schiffli: check: --repeat: " + c.refusal +
                               " (see schiffli check --help)\n");
    }
}

// The smallest repeat of the machine that the design fits, and the scale
// that fits the one asked for; a pattern is measured as it is, off the
// quarters or not.
TEST_F(FitCheckTest, ADesignTooWideIsToldWhatWouldFit) {
    WriteText("6-4.json", R"({"needleGaugeMm": 40.605, "needles": 338, "frameTravelXMm": 1000,
                              "longestStitchMm": 1000})");
    WriteText("inch.json", R"({"needleGaugeMm": 25.4, "frameTravelXMm": 1000,
                               "longestStitchMm": 1000})");
    WriteText("short.json", R"({"needles": 3, "frameTravelXMm": 1000, "longestStitchMm": 1000})");
    const struct {
        const char* machine;
        std::vector<std::string> row;
        int width;
        std::string note; // empty when it fits
    } cases[] = {
        {"roomy.json", {"--repeat", "8/4"}, 1744, "fits from 28/4, 189.49 mm; at 8/4: scaled to 31 %"},
        {"roomy.json", {"--repeat", "8/4"}, 552, "fits from 12/4, 81.21 mm; at 8/4: scaled to 98 %"},
        {"roomy.json", {"--repeat", "8/4"}, 541, ""},
        {"roomy.json", {"--repeat", "8/4"}, 542, "fits from 12/4, 81.21 mm; at 8/4: scaled to 99 %"},
        {"roomy.json", {"--needles", "rows.NPF:3"}, 300,
         "fits from 8/4, 54.14 mm; at 4/4: scaled to 90 %"},
        {"6-4.json", {"--repeat", "12/4"}, 900, "fits from 18/4, 121.81 mm; at 12/4: scaled to 90 %"},
        {"inch.json", {"--needles", "rows.NPF:1"}, 600,
         "fits from 76.20 mm, every 3rd needle; at 50.80 mm: scaled to 84 %"},
        {"short.json", {"--repeat", "8/4"}, 900,
         "is wider than any repeat of the machine's 3 needles; at 8/4: scaled to 60 %"},
    };
    for (const auto& c : cases) {
        WriteDesign(c.width);
        std::vector<std::string> args = {"--machine", c.machine, "--float-limit", "1000"};
        args.insert(args.end(), c.row.begin(), c.row.end());
        EXPECT_EQ(Fit(args, nullptr, "-  note"),
                  c.note.empty() ? "" : "-  note  the design " + c.note + "\n")
            << c.machine << " " << c.width;
    }
}

// Lines longer than the float limit are floats, cut by hand: a note with a
// machine or the limit, nothing without either; a stitch up to the limit is
// held against the longest the machine takes.
TEST_F(FitCheckTest, FloatsAreNotesAndTheLimitDecidesThem) {
    WriteText("d.csv", "type,x,y,color,code,arg1,arg2\n0,0,0,0,0,0,0\n0,150,0,0,0,0,0\n"
                       "0,150,10,0,0,0,0\n0,150,423,0,0,0,0\n0,0,423,0,0,0,0\n");
    const struct {
        std::vector<std::string> args;
        std::string lines;
    } cases[] = {
        {{}, ""},
        {{"--float-limit", "20"},
         "-  note  1 float longer than 20.0 mm, up to 41.3 mm, to be cut by hand (stitches 3)\n"},
        {{"--float-limit", "10"},
         "-  note  3 floats longer than 10.0 mm, up to 41.3 mm, to be cut by hand "
         "(stitches 1,3-4)\n"},
        {{"--float-limit", "50"}, ""},
        {{"--repeat", "8/4"},
         "-  problem  2 stitches are longer than the 12.00 mm the machine takes, up to 15.00 mm: "
         "stitches 1,4\n"
         "-  note  1 float longer than 20.0 mm, up to 41.3 mm, to be cut by hand (stitches 3)\n"},
    };
    for (const auto& c : cases) {
        int exitCode = -1;
        EXPECT_EQ(Fit(c.args, &exitCode), c.lines) << testing::PrintToString(c.args);
        EXPECT_EQ(exitCode, c.lines.find("problem") != std::string::npos ? 1 : 0);
    }
    // The machine cannot trim: a line across a trim floats whatever its length.
    WriteText("d.csv", "type,x,y,color,code,arg1,arg2\n0,0,0,0,0,0,0\n1,10,0,0,0,0,0\n"
                       "1,20,0,0,0,0,0\n1,30,0,0,0,0,0\n0,50,0,0,0,0,0\n");
    EXPECT_EQ(Fit({"--float-limit", "20"}),
              "-  note  1 float longer than 20.0 mm or across a trim, up to 5.0 mm, to be cut by "
              "hand (stitches 4)\n");
}

} // namespace
