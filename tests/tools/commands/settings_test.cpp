#include "tests/tools/tool_test.h"
#include "tools/schiffli/commands/setting_table.h"

#include <nlohmann/json.hpp>

#include <climits>

namespace {

using SettingsTest = ToolTest;

std::string narrow(const wchar_t* key) {
    std::string text;
    for (; *key; ++key)
        text += char(*key);
    return text;
}

nlohmann::json SettingsJson(const ToolRun& run) {
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return nlohmann::json::parse(run.out, nullptr, false);
}

TEST_F(SettingsTest, ListsEachSettingWithItsValueAndWhereItComesFrom) {
    WriteText("machine2.ini", "[PARAMETERS]\nMAX_STITCH=60\nBORER_OFFSET_X=-50\n");
    const nlohmann::json json = SettingsJson(Run(
        {"settings", "--json", "--settings-file", "machine2.ini", "--setting", "min_stitch=3"}));
    ASSERT_TRUE(json.is_object()) << json;
    EXPECT_EQ(json["settingsFile"], "machine2.ini");
    EXPECT_EQ(json["settingsFileReason"], "given with --settings-file");
    std::map<std::string, std::pair<int, std::string>> got;
    for (const auto& s : json["settings"])
        got[s["key"]] = {s["value"], s["source"]};
    const std::map<std::string, std::pair<int, std::string>> expected = {
        {"NUMBER_OF_EMPTY_STITCHES_AFTER_STOP", {20, "default"}},
        {"NUMBER_OF_EMPTY_HEADER_STITCHES", {100, "default"}},
        {"NUMBER_OF_EMPTY_TRAILER_STITCHES", {200, "default"}},
        {"BORER_OFFSET_X", {-50, "settings file"}},
        {"BORER_OFFSET_Y", {200, "default"}},
        {"AUTO_BORER_OFFSET", {1, "default"}},
        {"MIN_STITCH", {3, "--setting"}},
        {"MAX_STITCH", {60, "settings file"}},
    };
    EXPECT_EQ(got, expected);
    const nlohmann::json max = json["settings"][7];
    EXPECT_EQ(max["min"], 30);
    EXPECT_EQ(max["max"], 120);
    EXPECT_EQ(max["unit"], "design units (0.1 mm)");
    EXPECT_EQ(max["actsOn"], "writing T15");
    EXPECT_EQ(ReadText("machine2.ini"), "[PARAMETERS]\nMAX_STITCH=60\nBORER_OFFSET_X=-50\n");

    const ToolRun text = Run({"settings"});
    EXPECT_EQ(text.exitCode, 0);
    const std::filesystem::path beside =
        std::filesystem::absolute(ToolPath()).parent_path() / "inifiles" / "t15.ini";
    EXPECT_NE(text.out.find("settings file: " + beside.u8string() +
                            "\n  beside the executable, which runs from its build tree\n"),
              std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("\nMAX_STITCH = 120  (settings file)\n  the longest step"),
              std::string::npos)
        << text.out;
}

// Values that the converter does not take as given say what they act as.
TEST_F(SettingsTest, ValuesThatDoNotActAsGivenWarnWithTheValueUsed) {
    const struct {
        std::string setting;
        std::string warning; // empty: none
        int inEffect;
    } cases[] = {
        {"MAX_STITCH=80", "", 80},
        {"MAX_STITCH=0", "acts as 30 (accepted: 30 to 120; below 30 acts as 30", 30},
        {"MAX_STITCH=-5", "acts as 30 (accepted: 30 to 120", 30},
        {"MAX_STITCH=65536", "acts as 30 (a 16-bit setting keeps the low 16 bits: 0; accepted", 30},
        {"MAX_STITCH=10000",
         "acts as 120 (accepted: 30 to 120; below 30 acts as 30, above 120 as "
         "120)",
         120},
        {"MAX_STITCH=65596", "acts as 60 (a 16-bit setting keeps the low 16 bits: 60)", 60},
        {"MIN_STITCH=-5", "acts as -1 (accepted: -1 to 32767; below -1 acts as -1: none left out)",
         -1},
        {"AUTO_BORER_OFFSET=7", "acts as 1 (accepted: 0 or 1; any value but 0 acts as 1)", 1},
        {"NUMBER_OF_EMPTY_TRAILER_STITCHES=-3", "acts as 0 (accepted: 0 to 10000", 0},
        {"NUMBER_OF_EMPTY_HEADER_STITCHES=0", "acts as 1 (accepted: 1 to 10000", 1},
        // Refused by the save, which says why: no value to act as.
        {"NUMBER_OF_EMPTY_TRAILER_STITCHES=10001", "", 10001},
        {"BORER_OFFSET_Y=70000", "acts as 4464 (a 16-bit setting keeps the low 16 bits: 4464)",
         4464},
        {"BORER_OFFSET_Y=-70", "", -70},
    };
    for (const auto& c : cases) {
        const ToolRun run = Run({"settings", "--json", "--setting", c.setting});
        const std::string expected =
            c.warning.empty() ? "" : "warning: --setting " + c.setting + ": " + c.warning;
        EXPECT_EQ(run.err.substr(0, expected.size()), expected) << c.setting;
        EXPECT_EQ(run.err.empty(), c.warning.empty()) << c.setting << ": " << run.err;
        const std::string key = c.setting.substr(0, c.setting.find('='));
        // Held by name: a range-for over a member of a temporary reads freed memory.
        const auto json = SettingsJson(run);
        for (const auto& s : json["settings"])
            if (s["key"] == key) {
                EXPECT_EQ(s["inEffect"], c.inEffect) << c.setting;
            }
    }
}

TEST_F(SettingsTest, ASettingThatActsOnNothingTheCommandDoesWarns) {
    WriteText("a.csv", "type,x,y,color,code,arg1,arg2\n0,0,0,0,0,0,0\n0,10,0,0,0,0,0\n");
    const struct {
        std::vector<std::string> args;
        std::string warning;
    } cases[] = {
        {{"convert", "a.csv", "a.pat", "--setting", "MAX_STITCH=80"},
         "warning: --setting MAX_STITCH=80: has no effect here; it acts on writing T15\n"},
        {{"convert", "a.csv", "a.t15", "--setting", "MAX_STITCH=80"}, ""},
        {{"convert", "a.csv", "a.t15", "--setting", "AUTO_BORER_OFFSET=0"}, ""},
        {{"convert", "a.t15", "b.csv", "--setting", "MIN_STITCH=2"},
         "warning: --setting MIN_STITCH=2: has no effect here; it acts on writing T15\n"},
        {{"info", "a.csv", "--setting", "BORER_OFFSET_X=5"},
         "warning: --setting BORER_OFFSET_X=5: has no effect here; it acts on reading and "
         "writing T15\n"},
        {{"batch", "a.t15", "--to", "csv", "--setting", "AUTO_BORER_OFFSET=0"}, ""},
    };
    for (const auto& c : cases) {
        const ToolRun run = Run(c.args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err.substr(0, c.warning.size()), c.warning) << c.args[2];
        if (c.warning.empty()) {
            EXPECT_EQ(run.err.find("warning: --setting"), std::string::npos) << run.err;
        }
    }
}

TEST_F(SettingsTest, ASettingsFileIsReadAsTheOneBesideTheExecutableWouldBe) {
    WriteText("a.csv", "type,x,y,color,code,arg1,arg2\n0,0,0,0,0,0,0\n0,200,0,0,0,0,0\n");
    ASSERT_EQ(Run({"convert", "a.csv", "given.t15", "--setting", "MAX_STITCH=30", "--setting",
                   "NUMBER_OF_EMPTY_TRAILER_STITCHES=3"})
                  .exitCode,
              0);
    const std::string ini = "[PARAMETERS]\nMAX_STITCH=30\nNUMBER_OF_EMPTY_TRAILER_STITCHES=9\n";
    WriteText("m.ini", ini);
    ASSERT_EQ(Run({"convert", "a.csv", "file.t15", "--settings-file", "m.ini", "--setting",
                   "NUMBER_OF_EMPTY_TRAILER_STITCHES=3"})
                  .exitCode,
              0);
    EXPECT_EQ(ReadBytes(Path("file.t15")), ReadBytes(Path("given.t15")));
    EXPECT_EQ(ReadText("m.ini"), ini);

    const ToolRun missing = Run({"convert", "a.csv", "b.t15", "--settings-file", "none.ini"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err, "schiffli: none.ini: no such file\n");
    EXPECT_EQ(Listing(), (std::vector<std::string>{"a.csv", "file.t15", "given.t15", "m.ini"}));
}

// The guide's table of the settings, as the table in the code gives it.
std::string MarkdownTable() {
    std::string text = "| setting | default | unit | accepted | acts on | meaning |\n"
                       "| --- | --- | --- | --- | --- | --- |\n";
    for (const T15SettingRow& row : kT15SettingRows) {
        std::string accepted = RangeText(row);
        if (*row.outside)
            accepted += " (" + std::string(row.outside) + ")";
        if (T15SettingBits(row) == 16)
            accepted += "; 16-bit";
        text += "| `" + narrow(row.key) + "` | " + std::to_string(T15SettingDefault(row)) + " | " +
                row.unit + " | " + accepted + " | " + UseText(row) + " | " + row.meaning + " |\n";
    }
    return text;
}

TEST(SettingsGuide, HoldsTheTableOfTheCode) {
    EXPECT_NE(GuidePage("commands.md").find(MarkdownTable()), std::string::npos)
        << "docs/commands.md should hold:\n"
        << MarkdownTable();
}

} // namespace
