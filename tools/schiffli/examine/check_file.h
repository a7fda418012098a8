#ifndef SCHIFFLI_TOOLS_CHECK_FILE_H
#define SCHIFFLI_TOOLS_CHECK_FILE_H

#include "tools/schiffli/formats/design_format.h"

#include <filesystem>
#include <string>

// What `check` finds in a file of the format, whose whole content is bytes:
// the format's own check, or what stops the file from being read when it has
// none. Each finding goes to report as it is found, in the order of the
// offsets.
void CheckFile(const DesignFormat& format, const std::filesystem::path& path,
               const std::string& bytes, const FindingSink& report);

// The same from the file: read whole for the format's own check, or as the
// reading goes, so that a stitch list is read no further than its first
// fault. False, with error, when the file cannot be read.
bool CheckFile(const DesignFormat& format, const std::filesystem::path& path,
               const FindingSink& report, std::string& error);

#endif
