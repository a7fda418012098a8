#include "tests/tools/tool_test.h"
#include "tools/schiffli/commands/commands.h"

#include <CLI/CLI.hpp>

namespace {

using HelpTest = ToolTest;

TEST_F(HelpTest, EveryCommandHasHelpWithAnExample) {
    CLI::App app;
    for (const Command& command : AllCommands())
        command.add(app);
    const ToolRun top = Run({"--help"});
    EXPECT_EQ(top.exitCode, 0);
    for (const CLI::App* sub : app.get_subcommands({})) {
        const std::string name = sub->get_name();
        EXPECT_NE(top.out.find(name), std::string::npos) << name;
        const ToolRun run = Run({name, "--help"});
        EXPECT_EQ(run.exitCode, 0) << name;
        EXPECT_NE(run.out.find("Example"), std::string::npos) << name << ":\n" << run.out;
        EXPECT_NE(run.out.find("schiffli " + name + " "), std::string::npos) << name;
    }
}

// Each value is named in the user's terms, with its range and default in
// words; none shows the parser's type tags.
TEST_F(HelpTest, ValuesAreNamedInTheUsersTerms) {
    const struct {
        const char* command;
        const char* option;
    } cases[] = {
        {"check", "--float-limit MM (above 0, default 20)"},
        {"check", "--needles FILE[:INDEX] Excludes: --repeat"},
        {"check", "--repeat n/4 Excludes: --needles"},
        {"render", "--width N (100 to 8000, default 1200)"},
        {"render", "--count N (1 to 200, default 6)"},
        {"batch", "--jobs N (1 to 1024)"},
        {"batch", "--to FORMAT (required)"},
        {"info", "--working-needles N (1 to 100000)"},
        {"edit", "--mirror x|y "},
        {"edit", "--origin first|centre|center|corner (default first)"},
        {"edit", "--at X,Y Needs: --merge"},
    };
    for (const auto& c : cases)
        EXPECT_NE(Run({c.command, "--help"}).out.find("  " + std::string(c.option)),
                  std::string::npos)
            << c.command << ": " << c.option;
    CLI::App app;
    for (const Command& command : AllCommands())
        command.add(app);
    for (const CLI::App* sub : app.get_subcommands({})) {
        const std::string help = Run({sub->get_name(), "--help"}).out;
        for (const char* tag : {"TEXT", "UINT", "FLOAT", "INT:", "POSITIVE", "REQUIRED"})
            EXPECT_EQ(help.find(tag), std::string::npos) << sub->get_name() << ": " << tag;
    }
}

// The tool builds only the command named on its command line, found by the
// name in the list: a name that differs from the one registered would leave
// the command unreachable.
TEST(CommandListTest, EachNameIsTheOneItsCommandRegisters) {
    for (const Command& command : AllCommands()) {
        CLI::App app;
        command.add(app);
        ASSERT_EQ(app.get_subcommands({}).size(), 1u) << command.name;
        EXPECT_EQ(app.get_subcommands({})[0]->get_name(), command.name);
    }
}

} // namespace
