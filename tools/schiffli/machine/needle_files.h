#ifndef SCHIFFLI_TOOLS_NEEDLE_FILES_H
#define SCHIFFLI_TOOLS_NEEDLE_FILES_H

#include "schiffli/platform/failure.h"
#include "tools/schiffli/machine/needle_data.h"

#include <filesystem>
#include <string>

// The needle-pattern file through TevSaurerNPArray::imp and exp, and the
// design data file through loadSaurerData and saveSaurerData. failure tells
// why one returned false (for a damaged file, with the byte offset), without
// the path; a failed save leaves the target as it was.
bool LoadNpf(const std::filesystem::path& path, NeedleData& data, Failure& failure);
// Refuses fewer than two patterns (the library would write an all-off and
// an all-on pattern in their place) and patterns of fewer than 1001 needles.
bool SaveNpf(const std::filesystem::path& path, const NeedleData& data, Failure& failure);
bool LoadPsr(const std::filesystem::path& path, NeedleData& data, Failure& failure);
// Refuses patterns of no needles, which the library cannot save.
bool SavePsr(const std::filesystem::path& path, const NeedleData& data, Failure& failure);

// Why imp refuses an NPF file of these bytes: a record cut short.
Failure NpfRefusal(const std::string& bytes);

#endif
