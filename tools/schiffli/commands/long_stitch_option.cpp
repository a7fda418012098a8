#include "tools/schiffli/commands/long_stitch_option.h"

#include "schiffli/codec/byte_pairs.h"
#include "schiffli/dst/dst_layout.h"
#include "tools/schiffli/commands/commands.h"
#include "tools/schiffli/convert/format_losses.h"

#include <CLI/CLI.hpp>
#include <string>

void AddLongStitchOption(CLI::App* sub, bool& split) {
    sub->add_option_function<std::string>(
           "--long-stitch", [&split](const std::string& mode) { split = mode == "split"; },
           LongStitchSplitters() +
               " output: a stitch longer than one record moves (a machine "
               "step, MAX_STITCH, on an axis for T15, " +
               Millimetres(kDstMaxMove) + " for DST, " + Millimetres(kPairMaxMove) +
               " for EXP and JEF) either travels there by jumps and "
               "puts the needle down once, at its end (travel, the default), or is stitched in "
               "equal parts, a needle point at each (split), for machines that need it")
        ->transform(CLI::IsMember({"travel", "split"}, CLI::ignore_case))
        ->option_text("travel|split");
}

int CheckLongStitchOutput(bool split, const DesignFormat& output) {
    return output.splitsLongStitches ? kExitOk : CheckLongStitchOutput(split, output.name);
}

int CheckLongStitchOutput(bool split, const char* outputName) {
    if (!split)
        return kExitOk;
    return ReportUsageError("--long-stitch split: " + LongStitchRefusal(outputName));
}
