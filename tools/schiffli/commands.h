#ifndef SCHIFFLI_TOOLS_COMMANDS_H
#define SCHIFFLI_TOOLS_COMMANDS_H

#include <CLI/CLI.hpp>

#include <functional>
#include <vector>

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// One subcommand of the tool. add registers it with its options; when the
// user picks it, the callback it stores via SetCommandAction runs.
struct Command {
    void (*add)(CLI::App& app);
};

// Every command, in the order that --help lists them.
const std::vector<Command>& AllCommands();

// Called by a command's add(): what to run when that subcommand is chosen.
void SetCommandAction(CLI::App* sub, std::function<int()> action);

// Runs the action of the subcommand that was parsed.
int RunSelectedCommand();

#endif
