#include "python/src/machine_args.h"

#include "python/src/failure.h"
#include "tools/schiffli/platform_files.h"

MachineArgs MachineArgsOf(const std::string& profile, const std::string& needles,
                          const std::string& repeat, std::uint32_t workingNeedles) {
    MachineArgs machine;
    machine.profile = profile;
    machine.needles = needles;
    machine.repeat = repeat;
    machine.workingNeedles = workingNeedles;
    return machine;
}

void ThrowMachineFailure(const CommandFailure& failure, const MachineArgs& machine) {
    if (failure.usage)
        ThrowUsageFailure(failure.message);
    const std::string needleFile = machine.needles.substr(0, machine.needles.rfind(':'));
    for (const std::string& file : {machine.profile, machine.needles, needleFile}) {
        const std::string lead = DisplayPath(file) + ": ";
        if (!file.empty() && failure.message.compare(0, lead.size(), lead) == 0)
            ThrowFileFailure(DisplayPath(file), failure.message.substr(lead.size()));
    }
    ThrowFileFailure({}, failure.message);
}
