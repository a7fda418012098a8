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
