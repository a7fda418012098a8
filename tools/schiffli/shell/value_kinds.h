#ifndef SCHIFFLI_TOOLS_SHELL_VALUE_KINDS_H
#define SCHIFFLI_TOOLS_SHELL_VALUE_KINDS_H

#include <CLI/CLI.hpp>

#include <optional>
#include <string>
#include <vector>

// What an option or a positional of a command takes, for the shell to offer.
struct ValueKind {
    enum class Is { Flag, Text, Files, Folders, Words };
    Is is = Is::Flag;
    std::vector<std::string> values; // the extensions of Files, the choices of Words
};

// Nothing for a value the table does not know: the tests then fail, so that
// no option reaches the completion without it.
std::optional<ValueKind> ValueKindOf(const std::string& command, const CLI::Option& option);

// The subcommands of the app, in the order of --help.
std::vector<const CLI::App*> Subcommands(const CLI::App& app);

// A command's options as the shell sees them: named ones first, then the
// positionals in their order.
std::vector<const CLI::Option*> NamedOptions(const CLI::App& command);
std::vector<const CLI::Option*> Positionals(const CLI::App& command);

// "-h" and "--help" of -h,--help.
std::vector<std::string> OptionNames(const CLI::Option& option);

// What the help shows for the value an option takes: "PATH", "travel|split".
std::string ValueName(const CLI::Option& option);

// The first line of a description, without a closing full stop.
std::string ShortDescription(const std::string& description);

#endif
