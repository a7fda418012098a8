#ifndef SCHIFFLI_TOOLS_NEEDLE_FILES_H
#define SCHIFFLI_TOOLS_NEEDLE_FILES_H

#include "tools/schiffli/machine/needle_data.h"

#include <filesystem>
#include <string>

// The needle-pattern file through TevSaurerNPArray::imp and exp, and the
// design data file through loadSaurerData and saveSaurerData. cause tells
// why one returned false (for a damaged file, with the byte offset); a
// failed save leaves the target as it was.
bool LoadNpf(const std::filesystem::path& path, NeedleData& data, std::string& cause);
// Refuses fewer than two patterns (the library would write an all-off and
// an all-on pattern in their place) and patterns of fewer than 1001 needles.
bool SaveNpf(const std::filesystem::path& path, const NeedleData& data, std::string& cause);
bool LoadPsr(const std::filesystem::path& path, NeedleData& data, std::string& cause);
// Refuses patterns of no needles, which the library cannot save.
bool SavePsr(const std::filesystem::path& path, const NeedleData& data, std::string& cause);

// Why imp refuses an NPF file of these bytes: a record cut short.
std::string NpfRefusal(const std::string& bytes);

#endif
