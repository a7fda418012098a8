#ifndef SCHIFFLI_TOOLS_SETTINGS_FILE_H
#define SCHIFFLI_TOOLS_SETTINGS_FILE_H

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The value of each key of the setting table that the file holds, in the
// table's order, as the converter reads it; nothing for a key it lacks. The
// file is only read. False, with the cause, when it cannot be.
bool ReadSettingsFile(const std::filesystem::path& file, std::vector<std::optional<int>>& values,
                      std::string& error);

#endif
