#include "tools/schiffli/commands/float_limit_option.h"

#include "tools/schiffli/model/needle_points.h"

#include <CLI/CLI.hpp>
#include <string>

CLI::Option* AddFloatLimitOption(CLI::App* sub, double& millimetres, const char* whatItChanges) {
    millimetres = kDefaultFloatLimit * kMillimetresPerUnit;
    return sub->add_option("--float-limit", millimetres,
                    std::string("Millimetres. The thread runs straight from one needle point to "
                                "the next, whatever frame moves lie between; a line longer than "
                                "this is travel, cut afterwards. ") +
                        whatItChanges +
                        " The default lies above the satin of ordinary designs, so that it "
                        "counts as thread.")
        ->type_name("MM")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
}

double FloatLimitUnits(double millimetres) {
    return millimetres / kMillimetresPerUnit;
}
