#ifndef SCHIFFLI_TOOLS_MACHINE_OPTIONS_H
#define SCHIFFLI_TOOLS_MACHINE_OPTIONS_H

#include "tools/schiffli/commands/cli_types.h"
#include "tools/schiffli/machine/machine_args.h"

// --machine FILE.
void AddMachineOption(CLI::App* sub, MachineArgs& args);
// --needles FILE[:INDEX] and --repeat n/4, which exclude each other.
void AddNeedleRowOptions(CLI::App* sub, MachineArgs& args);
// --working-needles N, after AddNeedleRowOptions, which it excludes.
void AddWorkingNeedlesOption(CLI::App* sub, MachineArgs& args);

#endif
