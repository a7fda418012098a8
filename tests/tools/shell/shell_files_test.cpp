#include "schiffli/schiffli.h"
#include "tools/schiffli/commands/commands.h"
#include "tools/schiffli/shell/completion.h"
#include "tools/schiffli/shell/man_page.h"
#include "tools/schiffli/shell/value_kinds.h"

#include <CLI/CLI.hpp>
#include <gtest/gtest.h>

namespace {

std::unique_ptr<CLI::App> FullApp() {
    auto app = std::make_unique<CLI::App>();
    DescribeApp(*app, "schiffli 9.9");
    for (const Command& command : AllCommands())
        command.add(*app);
    return app;
}

// Every value an option or a positional takes is known to the completion,
// so a new option cannot reach the shell without what to offer for it.
TEST(ShellFiles, EveryValueHasAKind) {
    const auto app = FullApp();
    for (const CLI::App* command : Subcommands(*app))
        for (const CLI::Option* option : command->get_options())
            EXPECT_TRUE(ValueKindOf(command->get_name(), *option))
                << command->get_name() << " " << option->get_name(true);
    EXPECT_NO_THROW(BashCompletion(*app));
    EXPECT_NO_THROW(ZshCompletion(*app));
}

// The manual page holds what each command's --help holds: its options and
// its examples, in roff's spelling of a dash.
TEST(ShellFiles, ManPageHasEveryOptionAndExample) {
    const auto app = FullApp();
    const std::string page = ManPage(*app, "schiffli 9.9");
    auto roffed = [](std::string text) {
        std::string out;
        for (char c : text)
            out += c == '-' ? std::string("\\-") : std::string(1, c);
        return out;
    };
    EXPECT_NE(page.find(".TH SCHIFFLI 1 \"\" \"schiffli 9.9\""), std::string::npos);
    for (const CLI::App* command : Subcommands(*app)) {
        EXPECT_NE(page.find(".SS \"schiffli " + command->get_name()), std::string::npos);
        for (const CLI::Option* option : NamedOptions(*command))
            for (const std::string& name : OptionNames(*option))
                EXPECT_NE(page.find("\\fB" + roffed(name) + "\\fR"), std::string::npos)
                    << command->get_name() << " " << name;
        const std::string footer = command->get_footer();
        for (std::size_t at = footer.find("\n  "); at != std::string::npos;
             at = footer.find("\n  ", at + 1)) {
            const std::string example = footer.substr(at + 3, footer.find('\n', at + 3) - at - 3);
            EXPECT_NE(page.find("\n" + roffed(example) + "\n"), std::string::npos) << example;
        }
    }
}

} // namespace
