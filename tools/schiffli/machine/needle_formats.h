#ifndef SCHIFFLI_TOOLS_NEEDLE_FORMATS_H
#define SCHIFFLI_TOOLS_NEEDLE_FORMATS_H

#include "tools/schiffli/formats/needle_format.h"
#include "tools/schiffli/machine/needle_data.h"
#include "tools/schiffli/machine/needle_examine.h"

#include <filesystem>
#include <string>

// Loads by the format; error names the file and the cause.
bool LoadNeedleFile(const std::filesystem::path& path, NeedleData& data, std::string& error);

#endif
