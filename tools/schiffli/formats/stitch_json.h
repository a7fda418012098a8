#ifndef SCHIFFLI_TOOLS_STITCH_JSON_H
#define SCHIFFLI_TOOLS_STITCH_JSON_H

#include "tools/schiffli/formats/design.h"
#include "tools/schiffli/formats/design_options.h"

#include <filesystem>
#include <string>

#include <iosfwd>

// The stitch list as JSON: {"stitches": [{"type":0,"x":0,"y":0,"color":0,
// "code":0,"arg1":0,"arg2":0}, ...]}. Other keys of the outer object are
// ignored; a stitch must have exactly the seven keys.
void WriteStitchJson(std::ostream& out, const Design& design);
// Parses as it reads, without building a document in memory. On an error
// the design is left empty.
bool ReadStitchJson(std::istream& in, Design& design, std::string& error);

bool LoadJsonDesign(const std::filesystem::path& path, const DesignOptions& options, Design& design,
                    std::string& error);
bool SaveJsonDesign(const std::filesystem::path& path, const DesignOptions& options,
                    const Design& design, std::string& error);

#endif
