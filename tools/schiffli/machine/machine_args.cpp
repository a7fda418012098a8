#include "tools/schiffli/machine/machine_args.h"

#include "tools/schiffli/platform_files.h"

bool ResolveProfile(const MachineArgs& args, MachineProfile& profile, Failure& failure) {
    profile = MachineProfile();
    return args.profile.empty() || LoadMachineProfile(FilePath(args.profile), profile, failure);
}
