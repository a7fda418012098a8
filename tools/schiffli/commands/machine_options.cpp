/*
 * Registers the options that describe a machine and its working needles. Each one writes straight
 * into the caller's MachineArgs, which therefore has to outlive the parse. Conflicts between the
 * ways of choosing needles are declared to CLI11, so the parser rejects them before a command
 * runs.
 */
#include "tools/schiffli/commands/machine_options.h"

#include <CLI/CLI.hpp>

void AddMachineOption(CLI::App* sub, MachineArgs& args) {
    sub->add_option("--machine", args.profile,
                    "Machine profile (JSON: gauge, needles, frame travel, longest stitch, speed, "
                    "seconds per stop, design unit; see schiffli machine)")
        ->type_name("FILE");
}

void AddNeedleRowOptions(CLI::App* sub, MachineArgs& args) {
    CLI::Option* needles =
        sub->add_option(
               "--needles", args.needles,
               "Needle pattern that says which needles work: FILE.npf or FILE.psr, with :INDEX for "
               "another pattern than the first")
            ->type_name("FILE[:INDEX]");
    sub->add_option("--repeat", args.repeat,
                    "Without a pattern: working needles n/4 apart (4/4 is 27.07 mm), e.g. 8/4; "
                    "a whole multiple of the machine's gauge")
        ->type_name("n/4")
        ->excludes(needles);
}

void AddWorkingNeedlesOption(CLI::App* sub, MachineArgs& args) {
    CLI::Option* working = sub->add_option("--working-needles", args.workingNeedles,
                                           "How many needles work, when no pattern says so")
                               ->check(CLI::Range(1u, 100000u));
    // The options are looked up by name on this subcommand, and one that is not registered yet is
    // skipped without an error. Calling this before AddNeedleRowOptions would therefore lose the
    // exclusions.
    for (const char* other : {"--needles", "--repeat"})
        if (CLI::Option* option = sub->get_option_no_throw(other))
            working->excludes(option);
}
