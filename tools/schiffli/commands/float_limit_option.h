#ifndef SCHIFFLI_TOOLS_COMMANDS_FLOAT_LIMIT_OPTION_H
#define SCHIFFLI_TOOLS_COMMANDS_FLOAT_LIMIT_OPTION_H

#include "tools/schiffli/commands/cli_types.h"

// --float-limit MM, for the commands that tell thread from travel; the
// value is kept in millimetres.
CLI::Option* AddFloatLimitOption(CLI::App* sub, double& millimetres, const char* whatItChanges);

// The limit in design units.
double FloatLimitUnits(double millimetres);

#endif
