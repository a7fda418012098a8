#ifndef SCHIFFLI_TOOLS_COMMANDS_LONG_STITCH_OPTION_H
#define SCHIFFLI_TOOLS_COMMANDS_LONG_STITCH_OPTION_H

#include "tools/schiffli/commands/cli_types.h"

// --long-stitch travel|split: how a DST file makes a stitch longer than one
// of its records can move.
void AddLongStitchOption(CLI::App* sub, bool& split);

#endif
