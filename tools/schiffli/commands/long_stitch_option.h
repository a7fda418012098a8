#ifndef SCHIFFLI_TOOLS_COMMANDS_LONG_STITCH_OPTION_H
#define SCHIFFLI_TOOLS_COMMANDS_LONG_STITCH_OPTION_H

#include <CLI/CLI.hpp>

// --long-stitch travel|split: how a DST file makes a stitch longer than one
// of its records can move.
void AddLongStitchOption(CLI::App* sub, bool& split);

#endif
