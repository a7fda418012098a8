#include "tools/schiffli/commands/long_stitch_option.h"

#include <CLI/CLI.hpp>
#include <string>

void AddLongStitchOption(CLI::App* sub, bool& split) {
    sub->add_option_function<std::string>(
           "--long-stitch", [&split](const std::string& mode) { split = mode == "split"; },
           "DST output: a stitch longer than 12.1 mm either travels there by jumps and puts "
           "the needle down once, at its end (travel, the default, as T15 does), or is "
           "stitched in equal parts, a needle point at each (split), for machines that need it")
        ->transform(CLI::IsMember({"travel", "split"}, CLI::ignore_case))
        ->option_text("travel|split");
}
