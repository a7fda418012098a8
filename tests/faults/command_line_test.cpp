#if defined(SCHIFFLI_TOOL_PATH)

#include "schiffli/core/saurer_file.h"
#include "tests/support/test_files.h"
#include "tests/tools/run_tool.h"

#include <random>

namespace fs = std::filesystem;

// A picture this build draws: PNG needs cairo, which the Windows build goes without.
#if defined(_WIN32)
#define PICTURE_EXT ".svg"
#else
#define PICTURE_EXT ".png"
#endif

namespace {

// A command of the tool, given the file to read and, where it writes, the
// name to write.
struct Command {
    const char* name;
    std::vector<std::string> (*args)(const std::string& in, const std::string& out);
    const char* output; // what it writes, in the working directory; null when nothing
};

const Command kCommands[] = {
    {"convert",
     [](const std::string& in, const std::string& out) {
         return std::vector<std::string>{"convert", in, out + ".csv"};
     },
     "out.csv"},
    {"info",
     [](const std::string& in, const std::string&) {
         return std::vector<std::string>{"info", in};
     },
     nullptr},
    {"dump",
     [](const std::string& in, const std::string&) {
         return std::vector<std::string>{"dump", in};
     },
     nullptr},
    {"check",
     [](const std::string& in, const std::string&) {
         return std::vector<std::string>{"check", in};
     },
     nullptr},
    {"render",
     [](const std::string& in, const std::string& out) {
         return std::vector<std::string>{"render", in, out + PICTURE_EXT};
     },
     "out" PICTURE_EXT},
    {"batch",
     [](const std::string& in, const std::string& out) {
         return std::vector<std::string>{"batch", in, "--to", "csv", "--out", out};
     },
     "out"},
};

bool oneLine(const std::string& text) {
    return !text.empty() && text.find('\n') == text.size() - 1;
}

class CommandLineTest : public TempDirTest {
protected:
    ToolRun Run(const Command& command, const std::string& in, const std::string& out = "out") {
        return RunTool(command.args(in, out), Dir());
    }

    // The regular files below the directory, at any depth.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& e : fs::recursive_directory_iterator(Dir()))
            if (e.is_regular_file())
                names.push_back(fs::relative(e.path(), Dir()).string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // The wide path is built here: the test runs in the C locale, which
    // cannot widen a UTF-8 name.
    void SaveDesign(const std::wstring& name) {
        TevXArray<TevStitch> design;
        for (int i = 0; i < 30; ++i) {
            TevStitch s;
            s.setPoint(TevCoord<short>(short(i * 10), short(i % 2 ? 30 : 0)));
            design.add(s);
        }
        CSaurerFile converter;
        const std::wstring path = Wide(Dir()) + L"/" + name;
        ASSERT_EQ(converter.Save(path.c_str(), design), 1);
    }
};

TEST_F(CommandLineTest, AFolderOrAMissingFileIsRefusedWithOneLineNamingIt) {
    fs::create_directory(Path("folder.t15"));
    for (const char* input : {"folder.t15", "missing.pat"})
        for (const Command& command : kCommands) {
            const ToolRun run = Run(command, input);
            EXPECT_EQ(run.exitCode, 1) << command.name << ' ' << input;
            EXPECT_TRUE(oneLine(run.err)) << command.name << ' ' << input << ": " << run.err;
            // batch takes a folder for the designs in it, and finds none here.
            const bool namesIt =
                run.err.find(input) != std::string::npos ||
                (std::string(command.name) == "batch" && fs::is_directory(Path(input)));
            EXPECT_TRUE(namesIt) << command.name << ' ' << input << ": " << run.err;
        }
    EXPECT_TRUE(Files().empty()) << Files().front();
}

TEST_F(CommandLineTest, AnEmptyFileIsNoDesignButCanBeListedAndChecked) {
    for (const char* input : {"empty.t15", "empty.pat", "empty.csv", "empty.json", "empty.dst"}) {
        fs::remove_all(Dir());
        fs::create_directory(Dir());
        WriteBytes(Path(input), {});
        for (const Command& command : kCommands) {
            const ToolRun run = Run(command, input);
            const std::string name = command.name;
            EXPECT_EQ(Files().size(), 1u) << name << ' ' << input << " wrote a file";
            if (name == "check") {
                EXPECT_EQ(run.exitCode, 1) << input << ": " << run.out << run.err;
                EXPECT_NE(run.out.find(input), std::string::npos) << input << ": " << run.out;
            } else if (name != "dump" || run.exitCode != 0) {
                // dump lists the records of even an empty machine file
                EXPECT_EQ(run.exitCode, 1) << name << ' ' << input;
                EXPECT_TRUE(oneLine(run.err)) << name << ' ' << input << ": " << run.err;
                EXPECT_NE(run.err.find(input), std::string::npos) << name << ": " << run.err;
            }
        }
    }
}

// The same bytes under every extension; whatever a reader makes of them,
// the tool ends normally and a failure says why in one line.
TEST_F(CommandLineTest, RandomBytesNeverCrashTheTool) {
    std::mt19937 random(20261222);
    Bytes noise(3000);
    for (unsigned char& b : noise)
        b = static_cast<unsigned char>(random());
    for (const char* input : {"noise.t15", "noise.pat", "noise.csv", "noise.json", "noise.dst"}) {
        WriteBytes(Path(input), noise);
        for (const Command& command : kCommands) {
            const ToolRun run = Run(command, input);
            EXPECT_TRUE(run.exitCode == 0 || run.exitCode == 1)
                << command.name << ' ' << input << " exited " << run.exitCode << ": " << run.err;
            if (run.exitCode == 1 && std::string(command.name) != "check") {
                EXPECT_TRUE(oneLine(run.err)) << command.name << ' ' << input << ": " << run.err;
            }
        }
    }
}

TEST_F(CommandLineTest, NamesWithSpacesAndNonAsciiLettersWork) {
    const std::string input = "mein Muster \xC3\xA4.pat";
    SaveDesign(L"mein Muster \u00E4.pat");
    for (const Command& command : kCommands) {
        const std::string out = "Ausgabe \xC3\xBC";
        const ToolRun run = Run(command, input, out);
        EXPECT_EQ(run.exitCode, 0) << command.name << ": " << run.err;
    }
    EXPECT_TRUE(fs::exists(Path("Ausgabe \xC3\xBC.csv")));
    EXPECT_TRUE(fs::exists(Path("Ausgabe \xC3\xBC" PICTURE_EXT)));
    EXPECT_TRUE(fs::exists(Path("Ausgabe \xC3\xBC/mein Muster \xC3\xA4.csv")));
}

TEST_F(CommandLineTest, AnOutputInAMissingFolderIsRefusedAndCreatesNothing) {
    SaveDesign(L"design.pat");
    for (const Command& command : kCommands) {
        if (!command.output || std::string(command.name) == "batch")
            continue; // batch makes its output folder
        const ToolRun run = Run(command, "design.pat", "missing/out");
        EXPECT_EQ(run.exitCode, 1) << command.name;
        EXPECT_TRUE(oneLine(run.err)) << command.name << ": " << run.err;
        EXPECT_NE(run.err.find("missing"), std::string::npos) << command.name << ": " << run.err;
    }
    EXPECT_EQ(Listing(), std::vector<std::string>{"design.pat"});
}

} // namespace

#endif
