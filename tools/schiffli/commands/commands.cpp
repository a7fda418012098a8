#include "tools/schiffli/commands/commands.h"

#include "tools/schiffli/commands/help_formatter.h"
#include "tools/schiffli/commands/usage_error.h"
#include "tools/schiffli/failure_line.h"
#include "tools/schiffli/printable.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <map>

#define SCHIFFLI_COMMAND(name, add) void add(CLI::App& app);
#include "tools/schiffli/commands/command_list.h"
#undef SCHIFFLI_COMMAND

namespace {

std::map<CLI::App*, std::function<int()>>& actions() {
    static std::map<CLI::App*, std::function<int()>> all;
    return all;
}

// The command that runs, for the pointer to its help in usage errors.
const CLI::App* running = nullptr;

} // namespace

const std::vector<Command>& AllCommands() {
#define SCHIFFLI_COMMAND(name, add) {name, add},
    static const std::vector<Command> all = {
#include "tools/schiffli/commands/command_list.h"
    };
#undef SCHIFFLI_COMMAND
    return all;
}

void SetCommandAction(CLI::App* sub, std::function<int()> action) {
    actions()[sub] = std::move(action);
}

int RunSelectedCommand() {
    for (auto& [sub, action] : actions())
        if (sub->parsed()) {
            running = sub;
            return action();
        }
    return kExitUsage;
}

int ReportUsageError(const std::string& message) {
    std::cerr << "schiffli: " << (running ? running->get_name() + ": " : std::string())
              << Printable(message) << HelpPointer(running) << '\n';
    return kExitUsage;
}

int ReportCommandFailure(const Failure& failure) {
    return failure.kind == FailureKind::Usage ? ReportUsageError(FailureLine(failure))
                                              : ReportFailure(failure);
}

void DescribeApp(CLI::App& app, const std::string& version) {
    app.name("schiffli");
    app.description("schiffli: convert, inspect and preview schiffli machine files");
    app.set_version_flag("--version", version);
    app.require_subcommand(0, 1);
    UseHelpFormatter(app);
    // Options begin with a dash on every system, so that /path is a file on Windows too.
    app.allow_windows_style_options(false);
    app.footer("\nExample:\n  schiffli convert rose.t15 rose.pat\n"
               "Each command has --help with an example of its own.\n");
}

void AddExamples(CLI::App* sub, const std::vector<std::string>& examples) {
    std::string text = examples.size() == 1 ? "\nExample:\n" : "\nExamples:\n";
    for (const std::string& example : examples)
        text += "  " + example + "\n";
    sub->footer(text);
}
