#ifndef SCHIFFLI_TOOLS_CONVERSION_H
#define SCHIFFLI_TOOLS_CONVERSION_H

#include "tools/schiffli/formats/design_options.h"

#include <filesystem>
#include <string>
#include <vector>

// What one conversion did, beyond writing its output.
struct Conversion {
    int stitches = 0;                  // of the design read
    std::vector<std::string> warnings; // "FILE: what", each one line
};

// One design from input to output, as `convert` and each file of `batch`
// do it: loaded, its damage noted (the problems `check` finds in it), saved.
// Under strict, damage is a failure and nothing is written. False, with
// error naming the file and the cause, on failure.
bool ConvertFile(const std::filesystem::path& input, const std::filesystem::path& output,
                 const DesignOptions& options, bool strict, Conversion& result,
                 std::string& error);

#endif
