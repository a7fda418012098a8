#include "tools/schiffli/commands/commands.h"
#include "tools/schiffli/commands/machine_options.h"
#include "tools/schiffli/machine/needle_repeat.h"
#include "tools/schiffli/platform_files.h"
#include "tools/schiffli/printable.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <iomanip>
#include <iostream>
#include <memory>

namespace {

struct MachineCommandArgs {
    MachineArgs machine;
    bool show = false;
    bool json = false;
};

std::string valueText(const MachineProfile& profile, const ProfileKey& key) {
    std::string text = ProfileValueText(profile, key.key);
    if (text.empty())
        return "(none)";
    if (*key.unit)
        text += std::string(" ") + key.unit;
    if (std::string(key.key) == "needleGaugeMm") {
        const std::string quarters = QuartersLabel(profile.needleGaugeMm);
        if (!quarters.empty())
            text += " (" + quarters + ")";
    }
    if (std::string(key.key) == "needles") {
        char row[64];
        std::snprintf(row, sizeof row, " (%.2f m from the first to the last)",
                      (profile.needles - 1.0) * profile.needleGaugeMm / 1000);
        text += row;
    }
    return text;
}

int runShow(const MachineCommandArgs& args) {
    MachineProfile profile;
    std::vector<std::string> given;
    Failure failure;
    if (!args.machine.profile.empty() &&
        !LoadMachineProfile(FilePath(args.machine.profile), profile, failure, &given))
        return ReportCommandFailure(failure);
    if (args.json) {
        std::cout << MachineProfileToJson(profile).dump(2) << '\n';
        return kExitOk;
    }
    std::cout << std::left << std::setw(16) << "profile" << ' '
              << (args.machine.profile.empty() ? "built-in defaults"
                                               : DisplayPath(FilePath(args.machine.profile)))
              << '\n';
    for (const ProfileKey& key : ProfileKeys()) {
        const bool set = std::find(given.begin(), given.end(), key.key) != given.end();
        std::cout << std::setw(16) << key.label << ' ' << Printable(valueText(profile, key))
                  << (set || std::string(key.key) == "name" ? "" : "  (default)") << '\n';
    }
    return kExitOk;
}

} // namespace

void AddMachineCommand(CLI::App& app) {
    auto args = std::make_shared<MachineCommandArgs>();
    CLI::App* sub = app.add_subcommand(
        "machine", "Show the machine profile in effect: the file of --machine over the defaults");
    sub->add_flag("--show", args->show, "Print every value of the profile, as without it");
    sub->add_flag("--json", args->json, "Print it as a complete profile file");
    AddMachineOption(sub, args->machine);
    AddExamples(sub, {"schiffli machine",
                      "schiffli machine --show --machine examples/machines/gauge-4-4-15-yards.json",
                      "schiffli machine --show --json > my-machine.json"});
    SetCommandAction(sub, [args] { return runShow(*args); });
}
