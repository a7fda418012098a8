#include "tests/tools/tool_test.h"

#include <functional>

namespace {

using UserReportsTest = ToolTest;

const std::string kStops = "type,x,y,color,code,arg1,arg2\n0,0,0,0,0,0,0\n0,10,0,0,0,0,0\n"
                           "3,10,0,0,0,0,0\n0,20,0,0,0,0,0\n";
const std::string kCommand = "type,x,y,color,code,arg1,arg2\n0,0,0,0,0,0,0\n0,10,10,0,0,0,0\n"
                             "4,100,100,0,248,0,0\n0,110,110,0,0,0,0\n";

// What a user met, tried as a user would: each gives its message and exit
// code, where it used to pass without a word.
TEST_F(UserReportsTest, EachGivesItsMessageAndExitCode) {
    WriteText("stops.csv", kStops);
    WriteText("command.csv", kCommand);
    ASSERT_EQ(Run({"convert", "stops.csv", "real.dst"}).exitCode, 0);
    ASSERT_EQ(Run({"convert", "stops.csv", "real.pat"}).exitCode, 0);
    std::filesystem::copy_file(Path("real.dst"), Path("renamed.pat"));
    const Bytes pat = ReadBytes(Path("real.pat"));
    WriteBytes(Path("cut.pat"), Bytes(pat.begin(), pat.end() - 7));
    // Another program's DST: its header counts the end record and gives no extents.
    Bytes other = ReadBytes(Path("real.dst"));
    const std::string fields = "ST:      5\rCO:  1\r+X:    0\r-X:    0\r+Y:    0\r-Y:    0\r";
    std::copy(fields.begin(), fields.end(), other.begin() + 20);
    WriteBytes(Path("other.dst"), other);
    std::filesystem::create_directory(Path("out"));
    WriteText("out/stops.json", "newer than its input");
    std::filesystem::last_write_time(Path("out/stops.json"),
                                     std::filesystem::last_write_time(Path("stops.csv")) +
                                         std::chrono::hours(1));

    const struct {
        const char* report;
        std::vector<std::string> args;
        int exitCode;
        bool onStdout;
        std::string message;
    } cases[] = {
        {"a plain stop becomes a jump in PAT",
         {"convert", "stops.csv", "a.pat"},
         0,
         false,
         "warning: a.pat: PAT has no plain stop: 1 stop written as a jump (first: stitch 2)\n"},
        {"a plain stop becomes a colour change in T15",
         {"convert", "stops.csv", "a.t15"},
         0,
         false,
         "warning: a.t15: T15 has no plain stop: 1 stop written as a colour change (first: "
         "stitch 2)\n"},
        {"a plain stop becomes a colour change in DST",
         {"convert", "stops.csv", "a.dst"},
         0,
         false,
         "warning: a.dst: DST has no plain stop: 1 stop written as a colour change (first: "
         "stitch 2)\n"},
        {"a command stitch shifts every later stitch in PAT",
         {"convert", "command.csv", "c.pat"},
         0,
         false,
         "warning: c.pat: PAT writes no move for a stitch of type 4: 1 stitch comes back "
         "elsewhere (first: stitch 3)\n"},
        {"check of a DST renamed to .pat",
         {"check", "renamed.pat"},
         1,
         true,
         "0  problem  no header: none of its 3 standard records is here\n"},
        {"convert of a DST renamed to .pat",
         {"convert", "renamed.pat", "r.t15"},
         0,
         false,
         "warning: renamed.pat: damaged from byte 0: no header"},
        {"convert of a truncated PAT",
         {"convert", "cut.pat", "cut.t15"},
         0,
         false,
         "warning: cut.pat: damaged from byte"},
        {"the same under --strict",
         {"convert", "cut.pat", "cut.t15", "--strict"},
         1,
         false,
         "schiffli: cut.pat: damaged from byte"},
        {"MAX_STITCH=0",
         {"convert", "stops.csv", "m.t15", "--setting", "MAX_STITCH=0"},
         0,
         false,
         "warning: --setting MAX_STITCH=0: acts as 30 (accepted: 30 to 120"},
        {"MAX_STITCH=-5",
         {"convert", "stops.csv", "m.t15", "--setting", "MAX_STITCH=-5"},
         0,
         false,
         "warning: --setting MAX_STITCH=-5: acts as 30 "},
        {"MAX_STITCH=65536",
         {"convert", "stops.csv", "m.t15", "--setting", "MAX_STITCH=65536"},
         0,
         false,
         "warning: --setting MAX_STITCH=65536: acts as 30 (a 16-bit setting keeps the low "
         "16 bits: 0;"},
        {"MAX_STITCH=10000",
         {"convert", "stops.csv", "m.t15", "--setting", "MAX_STITCH=10000"},
         0,
         false,
         "warning: --setting MAX_STITCH=10000: acts as 120 "},
        {"what a setting means",
         {"settings"},
         0,
         true,
         "MAX_STITCH = 120  (settings file)\n  the longest step the T15 writer makes on each axis; "
         "longer moves are cut into steps\n  unit: design units (0.1 mm); accepted: 30 to 120"},
        {"check of a DST as other software writes it",
         {"check", "other.dst"},
         0,
         true,
         "38  note  header field +X: says 0, the records give 20\n"},
        {"the same with --notes-fail",
         {"check", "other.dst", "--notes-fail"},
         1,
         true,
         "other.dst: no problems, 1 note\n"},
        {"schiffli alone", {}, 2, false, "Usage: schiffli [OPTIONS] [SUBCOMMAND]"},
        {"argument errors",
         {"convert", "stops.csv", "b.csv", "c", "d"},
         2,
         false,
         "schiffli: convert: unexpected arguments c d (see schiffli convert --help)\n"},
        {"a missing folder to batch",
         {"batch", "nothere", "--to", "pat"},
         1,
         false,
         "schiffli: nothere: no such file or folder\n"},
        {"a folder as the target",
         {"convert", "stops.csv", "out/"},
         1,
         false,
         "schiffli: out/: is a folder, not a file\n"},
        {"batch leaves an up-to-date output alone",
         {"batch", "stops.csv", "--to", "json", "--out", "out", "--skip-existing"},
         0,
         true,
         "converted 0 of 1 file, 1 skipped as up to date\n"},
    };
    for (const auto& c : cases) {
        const ToolRun run = Run(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.report << ":\n" << run.err << run.out;
        const std::string& text = c.onStdout ? run.out : run.err;
        EXPECT_NE(text.find(c.message), std::string::npos) << c.report << " gave:\n" << text;
    }
    EXPECT_EQ(ReadText("out/stops.json"), "newer than its input");
}

} // namespace
