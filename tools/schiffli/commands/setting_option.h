#ifndef SCHIFFLI_TOOLS_SETTING_OPTION_H
#define SCHIFFLI_TOOLS_SETTING_OPTION_H

#include "tools/schiffli/formats/design_options.h"

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

// --setting KEY=VALUE, repeatable: one of the eight T15 settings for this run.
void AddSettingOption(CLI::App* sub, std::vector<std::string>& raw);

// Turns the raw KEY=VALUE texts into overrides; the key is matched without
// regard to case and VALUE must be a 32-bit integer. error names the text.
bool ParseSettings(const std::vector<std::string>& raw, DesignOptions& options, std::string& error);

#endif
