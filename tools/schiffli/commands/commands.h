#ifndef SCHIFFLI_TOOLS_COMMANDS_H
#define SCHIFFLI_TOOLS_COMMANDS_H

#include "schiffli/platform/failure.h"
#include "tools/schiffli/commands/cli_types.h"

#include <functional>
#include <string>
#include <vector>

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// One subcommand of the tool. add registers it with its options; when the
// user picks it, the callback it stores via SetCommandAction runs.
struct Command {
    const char* name;
    void (*add)(CLI::App& app);
};

// The app's description, its --version, its footer and the rule of one
// command at most: what main() and the manual page share.
void DescribeApp(CLI::App& app, const std::string& version);

// Every command of command_list.h, in its order.
const std::vector<Command>& AllCommands();

// Called by a command's add(): what to run when that subcommand is chosen.
// The action returns the exit code.
void SetCommandAction(CLI::App* sub, std::function<int()> action);

// Runs the action of the subcommand that was parsed.
int RunSelectedCommand();

// Prints "schiffli: message" on stderr and returns kExitFailed.
int ReportFailure(const std::string& message);
// Prints "schiffli: FILE: cause" of a failure the same way.
int ReportFailure(const Failure& failure);
// The same as the first for a usage error: returns kExitUsage.
int ReportUsageError(const std::string& message);

// Reports it by ReportUsageError or ReportFailure and returns their code.
int ReportCommandFailure(const Failure& failure);

// Adds "Example:" lines under the subcommand's help.
void AddExamples(CLI::App* sub, const std::vector<std::string>& examples);

#endif
