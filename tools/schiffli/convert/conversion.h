#ifndef SCHIFFLI_TOOLS_CONVERSION_H
#define SCHIFFLI_TOOLS_CONVERSION_H

#include "tools/schiffli/formats/design.h"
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
// do it: loaded, its damage noted (the problems `check` finds in it), saved,
// and the output read back as a user would read it, to say what its format
// changed: one warning per kind of change. Under strict, damage or a change
// is a failure and no output is written (an existing one stays as it was).
// False, with error naming the file and the cause, on failure.
bool ConvertFile(const std::filesystem::path& input, const std::filesystem::path& output,
                 const DesignOptions& options, bool strict, Conversion& result, std::string& error);

// What the format of a written file changed of the design: the file read
// back by its format's load and compared, one line per kind of change
// (without the file name). A file that does not read back is one line.
std::vector<std::string> ReadBackChanges(const std::filesystem::path& written,
                                         const DesignOptions& options, const Design& design);

#endif
