#include "tools/schiffli/machine/machine_options.h"

bool ResolveProfile(const MachineArgs& args, MachineProfile& profile, std::string& error) {
    profile = MachineProfile();
    return args.profile.empty() || LoadMachineProfile(args.profile, profile, error);
}
