#ifndef SCHIFFLI_TOOLS_MACHINE_ARGS_H
#define SCHIFFLI_TOOLS_MACHINE_ARGS_H

#include "schiffli/platform/failure.h"
#include "tools/schiffli/machine/machine_profile.h"

#include <cstdint>
#include <string>

// The options by which a command learns about the machine.
struct MachineArgs {
    std::string profile;              // --machine FILE
    std::string needles;              // --needles FILE[:INDEX]
    std::string repeat;               // --repeat n/4
    std::uint32_t workingNeedles = 0; // --working-needles N; 0 when not given

    bool Given() const {
        return !profile.empty() || !needles.empty() || !repeat.empty() || workingNeedles;
    }
};

// The profile of --machine, or the defaults without it. failure names the file.
bool ResolveProfile(const MachineArgs& args, MachineProfile& profile, Failure& failure);

#endif
