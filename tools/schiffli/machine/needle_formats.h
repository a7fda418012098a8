#ifndef SCHIFFLI_TOOLS_NEEDLE_FORMATS_H
#define SCHIFFLI_TOOLS_NEEDLE_FORMATS_H

#include "schiffli/platform/failure.h"
#include "tools/schiffli/formats/needle_format.h"
#include "tools/schiffli/machine/needle_data.h"
#include "tools/schiffli/machine/needle_examine.h"

#include <filesystem>
#include <string>

// Loads by the format; failure names the file.
bool LoadNeedleFile(const std::filesystem::path& path, NeedleData& data, Failure& failure);
// The same with error as one line naming the file and the cause.
bool LoadNeedleFile(const std::filesystem::path& path, NeedleData& data, std::string& error);

#endif
