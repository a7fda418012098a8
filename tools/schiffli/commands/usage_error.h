#ifndef SCHIFFLI_TOOLS_USAGE_ERROR_H
#define SCHIFFLI_TOOLS_USAGE_ERROR_H

#include "tools/schiffli/commands/cli_types.h"

#include <string>

// The one line that a parse error gives on stderr, "schiffli: ..." with the
// command it concerns and a pointer to that command's --help. Arguments that
// were not expected are listed in the order they were typed.
std::string UsageErrorLine(const CLI::App& app, const CLI::ParseError& error);

// " (see schiffli convert --help)", or the top level's when sub is null.
std::string HelpPointer(const CLI::App* sub);

#endif
