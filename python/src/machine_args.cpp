#include "python/src/machine_args.h"

MachineArgs MachineArgsOf(const std::string& profile, const std::string& needles,
                          const std::string& repeat, std::uint32_t workingNeedles) {
    MachineArgs machine;
    machine.profile = profile;
    machine.needles = needles;
    machine.repeat = repeat;
    machine.workingNeedles = workingNeedles;
    return machine;
}
