#include "tests/tools/tool_test.h"

#include <algorithm>
#include <sys/stat.h>

namespace {

using ConversionTest = ToolTest;

const std::string kHeader = "type,x,y,color,code,arg1,arg2\n";

// Each design hits one thing the target format cannot carry; the warning
// names it with its count and the first stitch concerned, and --strict
// makes it a failure that writes nothing.
TEST_F(ConversionTest, EachKnownLossIsOneWarningWithItsCount) {
    const std::string plainStops = kHeader + "0,0,0,0,0,0,0\n0,10,0,0,0,0,0\n3,10,0,0,0,0,0\n"
                                             "0,20,0,0,0,0,0\n3,20,0,0,0,0,0\n0,30,0,0,0,0,0\n";
    const std::string borer = kHeader + "0,0,0,0,0,0,0\n0,10,0,0,0,0,0\n8,10,0,0,0,0,0\n"
                                        "0,15,0,0,0,0,0\n0,20,0,0,0,0,0\n9,20,0,0,0,0,0\n"
                                        "0,30,0,0,0,0,0\n";
    const std::string shortStitches = kHeader + "0,0,0,0,0,0,0\n0,10,0,0,0,0,0\n0,11,0,0,0,0,0\n"
                                                "0,11,1,0,0,0,0\n0,20,0,0,0,0,0\n0,20,0,0,0,0,0\n";
    const std::string highColour = kHeader + "0,0,0,0,0,0,0\n0,10,0,0,0,0,0\n2,10,0,25,254,0,0\n"
                                             "0,20,0,25,0,0,0\n0,30,0,25,0,0,0\n";
    const std::string command4 = kHeader + "0,0,0,0,0,0,0\n0,10,0,0,0,0,0\n4,50,50,0,248,0,0\n"
                                           "0,110,110,0,0,0,0\n0,120,110,0,0,0,0\n";
    const std::string colourStopMove = kHeader + "0,0,0,0,0,0,0\n0,10,0,0,0,0,0\n2,40,0,1,254,0,0\n"
                                                 "0,50,0,1,0,0,0\n1,60,0,1,0,0,0\n2,60,0,2,254,0,0\n"
                                                 "0,70,0,2,0,0,0\n2,90,0,3,254,0,0\n"
                                                 "0,100,0,3,0,0,0\n";
    const struct {
        const char* name;
        std::string csv;
        std::string target;
        std::vector<std::string> warnings;
    } cases[] = {
        {"plain stops to PAT",
         plainStops,
         "d.pat",
         {"PAT has no plain stop: 2 stops written as jumps (first: stitch 2)"}},
        {"plain stops to DST",
         plainStops,
         "d.dst",
         {"DST has no plain stop: 2 stops written as colour changes (first: stitch 2)",
          "DST numbers colours by its colour changes, 0 to 19: 2 stitches come back with "
          "another colour number (first: stitch 3)"}},
        {"plain stops to T15",
         plainStops,
         "d.t15",
         {"T15 has no plain stop: 2 stops written as colour changes (first: stitch 2)",
          "T15 numbers colours by its stops, 0 to 19: 2 stitches come back with another "
          "colour number (first: stitch 3)"}},
        {"borer to DST",
         borer,
         "d.dst",
         {"DST has no borer: 2 borer holes written as stitches (first: stitch 3)"}},
        {"short stitches to T15",
         shortStitches,
         "d.t15",
         {"2 stitches of 0.1 mm or less left out (MIN_STITCH 1; first: stitch 2)"}},
        {"colour 25 to PAT",
         highColour,
         "d.pat",
         {"PAT keeps colour numbers up to 19: 3 stitches come back with another colour number "
          "(first: stitch 2)"}},
        {"colour 25 to T15",
         highColour,
         "d.t15",
         {"T15 numbers colours by its stops, 0 to 19: 3 stitches come back with another colour "
          "number (first: stitch 2)"}},
        {"the move of a type-4 stitch in PAT",
         command4,
         "d.pat",
         {"PAT writes no move for a stitch of type 4: 2 stitches come back elsewhere (first: "
          "stitch 3)"}},
        {"the move to a colour stop in PAT",
         colourStopMove,
         "d.pat",
         {"PAT writes the move to a colour stop as a stitch: 2 stitches added (first: stitch 2)"}},
        {"the same design in PAT", borer, "d.pat", {}},
        {"the same design in T15", borer, "d.t15", {}},
        {"the same design in JSON", plainStops, "d.json", {}},
    };
    for (const auto& c : cases) {
        WriteText("d.csv", c.csv);
        std::string expected;
        for (const std::string& w : c.warnings)
            expected += "warning: " + c.target + ": " + w + "\n";
        const ToolRun run = Run({"convert", "d.csv", c.target});
        EXPECT_EQ(run.exitCode, 0) << c.name << ": " << run.err;
        EXPECT_EQ(run.err, expected) << c.name;
        EXPECT_EQ(Listing(), (std::vector<std::string>{"d.csv", c.target})) << c.name;
        std::filesystem::remove(Path(c.target));

        const ToolRun strict = Run({"convert", "d.csv", c.target, "--strict"});
        if (c.warnings.empty()) {
            EXPECT_EQ(strict.exitCode, 0) << c.name << ": " << strict.err;
            EXPECT_EQ(strict.err, "") << c.name;
            std::filesystem::remove(Path(c.target));
            continue;
        }
        EXPECT_EQ(strict.exitCode, 1) << c.name;
        EXPECT_EQ(strict.err, expected + "schiffli: " + c.target +
                                  ": not written: its format changes the design (--strict)\n")
            << c.name;
        EXPECT_EQ(strict.out, "") << c.name;
        EXPECT_EQ(Listing(), std::vector<std::string>{"d.csv"}) << c.name;
    }
}

TEST_F(ConversionTest, UnderStrictAnExistingTargetStaysAsItWas) {
    WriteText("d.csv", kHeader + "0,0,0,0,0,0,0\n3,0,0,0,0,0,0\n0,10,0,0,0,0,0\n");
    WriteText("d.pat", "precious");
    std::filesystem::permissions(Path("d.pat"), std::filesystem::perms(0640));
    EXPECT_EQ(Run({"convert", "d.csv", "d.pat", "--strict"}).exitCode, 1);
    EXPECT_EQ(ReadText("d.pat"), "precious");
    EXPECT_EQ(Listing(), (std::vector<std::string>{"d.csv", "d.pat"}));
    const ToolRun unreadable = Run({"convert", "d.csv", "nowhere/d.pat", "--strict"});
    EXPECT_EQ(unreadable.exitCode, 1);
    EXPECT_EQ(unreadable.err,
              "schiffli: nowhere/d.pat: cannot write the file: the folder nowhere does not exist\n");
}

// A machine file that reads only in part converts, saying where the damage
// starts, as check finds it; --strict refuses it.
TEST_F(ConversionTest, ADamagedInputIsNamedWithTheOffsetOfItsFirstProblem) {
    WriteText("d.csv", kHeader + "0,0,0,0,0,0,0\n0,10,0,0,0,0,0\n0,20,5,0,0,0,0\n");
    ASSERT_EQ(Run({"convert", "d.csv", "d.pat"}).exitCode, 0);
    ASSERT_EQ(Run({"convert", "d.csv", "d.dst"}).exitCode, 0);
    const Bytes pat = ReadBytes(Path("d.pat"));
    WriteBytes(Path("cut.pat"), Bytes(pat.begin(), pat.end() - 3));
    std::filesystem::copy_file(Path("d.dst"), Path("renamed.pat"));
    const struct {
        const char* input;
        std::string damage;
    } cases[] = {
        // Cut in its last record: the last whole records are not the trailer.
        {"cut.pat", "damaged from byte 25: trailer record 1 is 01 00 0A FF FB, expected 81 00 00 "
                    "00 00"},
        {"renamed.pat", "damaged from byte 0: no header: none of its 3 standard records is here"},
    };
    for (const auto& c : cases) {
        const ToolRun run = Run({"convert", c.input, "out.csv"});
        EXPECT_EQ(run.exitCode, 0) << c.input << ": " << run.err;
        const std::string prefix = "warning: " + std::string(c.input) + ": " + c.damage + " (";
        EXPECT_EQ(run.err.substr(0, prefix.size()), prefix) << run.err;
        EXPECT_NE(run.err.find("; schiffli check " + std::string(c.input) + " lists them)\n"),
                  std::string::npos)
            << run.err;
        std::filesystem::remove(Path("out.csv"));
        const ToolRun strict = Run({"convert", c.input, "out.csv", "--strict"});
        EXPECT_EQ(strict.exitCode, 1) << c.input;
        const std::string failure = "schiffli: " + std::string(c.input) + ": " + c.damage + " (";
        EXPECT_EQ(strict.err.substr(0, failure.size()), failure) << strict.err;
        EXPECT_EQ(std::count(strict.err.begin(), strict.err.end(), '\n'), 1) << strict.err;
        EXPECT_FALSE(std::filesystem::exists(Path("out.csv"))) << c.input;
    }
}

// A repeated point left out is one stitch left out, the repeat itself, and
// nothing after it comes back elsewhere; the stitch where a jump lands stays
// however short it is.
TEST_F(ConversionTest, APointLeftOutIsToldAsThatOnePoint) {
    const struct {
        const char* csv;
        std::string warnings;
        const char* needlePoints;
    } cases[] = {
        {"1,0,0,0,0,0,0\n0,10,0,0,0,0,0\n0,10,0,0,0,0,0\n0,20,0,0,0,0,0\n0,30,0,0,0,0,0\n"
         "0,40,0,0,0,0,0\n",
         "warning: d.t15: 1 stitch of 0.1 mm or less left out (MIN_STITCH 1; first: stitch 2)\n",
         "needle points    4: 4 stitches, 0 stops, 0 holes\n"},
        {"1,0,0,0,0,0,0\n0,0,0,0,0,0,0\n0,50,0,0,0,0,0\n0,100,0,0,0,0,0\n", "",
         "needle points    3: 3 stitches, 0 stops, 0 holes\n"},
    };
    for (const auto& c : cases) {
        WriteText("d.csv", kHeader + c.csv);
        const ToolRun run = Run({"convert", "d.csv", "d.t15"});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, c.warnings) << c.csv;
        const ToolRun info = Run({"info", "d.t15"});
        EXPECT_NE(info.out.find(c.needlePoints), std::string::npos) << info.out;
    }
}

TEST_F(ConversionTest, BatchWarnsPerFileAndStrictCountsChangesAsFailures) {
    WriteText("stop.csv", kHeader + "0,0,0,0,0,0,0\n3,0,0,0,0,0,0\n0,10,0,0,0,0,0\n");
    WriteText("plain.csv", kHeader + "0,0,0,0,0,0,0\n0,10,0,0,0,0,0\n");
    ToolRun run = Run({"batch", "stop.csv", "plain.csv", "--to", "pat", "--jobs", "1"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("warning: stop.pat: PAT has no plain stop: 1 stop written as a jump "
                           "(first: stitch 1)\n"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.out, "converted 2 of 2 files (1 with warnings)\n");
    std::filesystem::remove(Path("stop.pat"));
    std::filesystem::remove(Path("plain.pat"));
    run = Run({"batch", "stop.csv", "plain.csv", "--to", "pat", "--strict"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "converted 1 of 2 files, 1 failed\n");
    EXPECT_NE(run.err.find("schiffli: stop.pat: not written: its format changes the design"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(Listing(), (std::vector<std::string>{"plain.csv", "plain.pat", "stop.csv"}));
}

} // namespace
