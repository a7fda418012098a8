#ifndef SCHIFFLI_TOOLS_COMMANDS_LONG_STITCH_OPTION_H
#define SCHIFFLI_TOOLS_COMMANDS_LONG_STITCH_OPTION_H

#include "tools/schiffli/commands/cli_types.h"
#include "tools/schiffli/formats/design_format.h"

// --long-stitch travel|split: how a format that cuts a stitch longer than
// one of its records can move makes it.
void AddLongStitchOption(CLI::App* sub, bool& split);

// The usage error of split for an output whose format keeps a long stitch
// whole (name as the format is shown, "PAT"), reported: kExitUsage; kExitOk
// when nothing is wrong.
int CheckLongStitchOutput(bool split, const DesignFormat& output);
int CheckLongStitchOutput(bool split, const char* outputName);

#endif
