#ifndef SCHIFFLI_TOOLS_COMMANDS_HELP_FORMATTER_H
#define SCHIFFLI_TOOLS_COMMANDS_HELP_FORMATTER_H

#include "tools/schiffli/commands/cli_types.h"

#include <string>

// Help texts name each option's value in the user's terms, "MM (default
// 20)", "N (1 to 1024)", instead of the parser's type tags. Set on the app
// before its commands are added, which take it over.
void UseHelpFormatter(CLI::App& app);

// The same name of an option's value, for the manual page and the shell.
std::string OptionValueText(const CLI::Option& option);

#endif
