#ifndef SCHIFFLI_TOOLS_SETTING_OPTION_H
#define SCHIFFLI_TOOLS_SETTING_OPTION_H

#include "tools/schiffli/commands/setting_table.h"
#include "tools/schiffli/formats/design_options.h"
#include "tools/schiffli/formats/file_kind.h"

#include "tools/schiffli/commands/cli_types.h"

#include <filesystem>
#include <string>
#include <vector>

// What the command line says of the T15 settings.
struct SettingArgs {
    std::vector<std::string> overrides; // --setting KEY=VALUE, repeatable
    std::string file;                   // --settings-file PATH
};

// --setting KEY=VALUE (one of the eight T15 settings for this run) and
// --settings-file PATH (the settings from that file instead of the one the
// command finds, see settings_location.h).
void AddSettingOption(CLI::App* sub, SettingArgs& args);

// Turns the KEY=VALUE texts into overrides; the key is matched without
// regard to case and VALUE must be a 32-bit integer. error names the text.
bool ParseSettings(const std::vector<std::string>& raw, DesignOptions& options, std::string& error);

// The settings of the command line into options: those of --settings-file
// (a key it lacks takes its built-in default), then the --setting ones. A
// wrong KEY=VALUE is a usage error, a settings file that cannot be read (the
// one of --settings-file, or of SCHIFFLI_SETTINGS_FILE) a failure; each is
// reported. A --setting value that does not act as given,
// or that acts on nothing the command does with T15 (use), gets a warning.
// Returns kExitOk or the exit code of the failure.
int ApplySettings(const SettingArgs& args, T15Use use, DesignOptions& options);

// The overrides given added to options, after what they hold already; the
// warnings, "--setting KEY=VALUE: ...", of those whose value does not act as
// given on what the command does with T15 (use).
std::vector<std::string> AddSettingOverrides(const DesignOptions& given, T15Use use,
                                             DesignOptions& options);

// "--setting KEY=VALUE" as a warning names it.
std::string SettingOverrideText(const SettingOverride& setting);

// What a setting's value does otherwise than given, for a warning: "acts as
// 4464 (...)", "has no effect here; it acts on writing T15"; empty when the
// value acts as given on what the command does with T15 (use).
std::string SettingEffectWarning(const SettingOverride& setting, T15Use use);

// What a command does with T15 when it reads or writes a file of this kind.
T15Use T15UseOf(const FileKind& kind, bool writes);
T15Use operator|(T15Use a, T15Use b);

#endif
