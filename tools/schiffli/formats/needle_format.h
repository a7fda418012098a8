#ifndef SCHIFFLI_TOOLS_NEEDLE_FORMAT_H
#define SCHIFFLI_TOOLS_NEEDLE_FORMAT_H

#include "schiffli/platform/failure.h"
#include "tools/schiffli/formats/finding.h"

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

struct NeedleData;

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

// Every needle format; the table is the machine's (machine/needle_formats.cpp).
const std::vector<NeedleFormat>& NeedleFormats();

#endif
