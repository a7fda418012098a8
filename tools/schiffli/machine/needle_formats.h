#ifndef SCHIFFLI_TOOLS_NEEDLE_FORMATS_H
#define SCHIFFLI_TOOLS_NEEDLE_FORMATS_H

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
    bool (*load)(const std::filesystem::path& path, NeedleData& data, std::string& cause);
    bool (*save)(const std::filesystem::path& path, const NeedleData& data, std::string& cause);
    bool (*dump)(const std::string& bytes, std::ostream& out);
    void (*check)(const std::string& bytes, const FindingSink& report);
};

const std::vector<NeedleFormat>& NeedleFormats();

// By extension, case-insensitive; null when the path names no needle file.
const NeedleFormat* FindNeedleFormat(const std::filesystem::path& path);

// Loads by the format; error names the file and the cause.
bool LoadNeedleFile(const std::filesystem::path& path, NeedleData& data, std::string& error);

#endif
