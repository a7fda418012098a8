#ifndef SCHIFFLI_TOOLS_SHELL_COMPLETION_H
#define SCHIFFLI_TOOLS_SHELL_COMPLETION_H

#include <CLI/CLI.hpp>

#include <string>

// Completion scripts made from the commands' definitions: the subcommands,
// their options, and for each value what it takes (value_kinds.h), files by
// their extensions. Both throw std::logic_error for a value of no known kind.
std::string BashCompletion(const CLI::App& app);
std::string ZshCompletion(const CLI::App& app);

#endif
