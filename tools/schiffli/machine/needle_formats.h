#ifndef SCHIFFLI_TOOLS_NEEDLE_FORMATS_H
#define SCHIFFLI_TOOLS_NEEDLE_FORMATS_H

#include "schiffli/platform/failure.h"
#include "tools/schiffli/machine/needle_data.h"
#include "tools/schiffli/machine/needle_examine.h"

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

// A file of needle patterns the tool reads and writes through the library.
// These hold no design: the design formats (design_format.h) never take
// them, and the commands that make sense for them ask this registry first.
struct NeedleFormat {
    const char* extension; // lower case, without the dot
    const char* name;      // "NPF needle-pattern file"
    const char* holds;     // "needle patterns"
    bool hasRecords;       // whether it keeps machine records beside the patterns
    // The failure without the path, as the design formats give theirs.
    bool (*load)(const std::filesystem::path& path, NeedleData& data, Failure& failure);
    bool (*save)(const std::filesystem::path& path, const NeedleData& data, Failure& failure);
    bool (*dump)(const std::string& bytes, std::ostream& out);
    void (*check)(const std::string& bytes, const FindingSink& report);
};

const std::vector<NeedleFormat>& NeedleFormats();

// By extension, case-insensitive; null when the path names no needle file.
const NeedleFormat* FindNeedleFormat(const std::filesystem::path& path);

// Loads by the format; failure names the file.
bool LoadNeedleFile(const std::filesystem::path& path, NeedleData& data, Failure& failure);
// The same with error as one line naming the file and the cause.
bool LoadNeedleFile(const std::filesystem::path& path, NeedleData& data, std::string& error);

#endif
