#ifndef SCHIFFLI_PYTHON_MACHINE_ARGS_H
#define SCHIFFLI_PYTHON_MACHINE_ARGS_H

#include "tools/schiffli/commands/commands.h"
#include "tools/schiffli/machine/machine_args.h"

#include <cstdint>
#include <string>

// The machine a check or an info is about, as the command's --machine,
// --needles, --repeat and --working-needles give it; empty texts and 0 for
// what is not given.
MachineArgs MachineArgsOf(const std::string& profile, const std::string& needles,
                          const std::string& repeat, std::uint32_t workingNeedles = 0);

#endif
