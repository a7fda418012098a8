#include "tools/schiffli/commands/setting_option.h"

#include "tools/schiffli/commands/commands.h"
#include "tools/schiffli/commands/settings_file.h"
#include "tools/schiffli/formats/setting_override.h"
#include "tools/schiffli/formats/settings_location.h"
#include "tools/schiffli/platform_files.h"
#include "tools/schiffli/printable.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <optional>

namespace {

bool loadSettingsFile(const std::string& file, DesignOptions& options, std::string& error) {
    std::vector<std::optional<int>> values;
    if (!ReadSettingsFile(FilePath(file), values, error)) {
        error = DisplayPath(FilePath(file)) + ": " + error;
        return false;
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        const T15SettingRow& row = kT15SettingRows[i];
        options.settings.push_back({row.key, values[i].value_or(T15SettingDefault(row))});
    }
    return true;
}

} // namespace

void AddSettingOption(CLI::App* sub, SettingArgs& args) {
    sub->add_option("--setting", args.overrides,
                    "Override a T15 setting for this run, KEY=VALUE; KEY is one of " +
                        SettingKeyList() + " (schiffli settings tells what each means)")
        ->type_name("KEY=VALUE")
        ->allow_extra_args(false);
    sub->add_option("--settings-file", args.file,
                    "Read the T15 settings from this file (only read, never written) instead of "
                    "the one in effect (schiffli settings tells which that is, and why)")
        ->type_name("PATH");
}

int ApplySettings(const SettingArgs& args, T15Use use, DesignOptions& options) {
    DesignOptions given;
    std::string error;
    if (!ParseSettings(args.overrides, given, error))
        return ReportUsageError(error);
    if (!args.file.empty() && !loadSettingsFile(args.file, options, error))
        return ReportFailure(error);
    // The converters read the file SCHIFFLI_SETTINGS_FILE names; one that
    // cannot be read fails as --settings-file does, not as the defaults.
    const SettingsLocation& location = ProcessSettingsLocation();
    if (args.file.empty() && location.given && !CheckReadable(location.file, error))
        return ReportFailure(DisplayPath(location.file) + ": " + error);
    for (const std::string& warning : AddSettingOverrides(given, use, options))
        std::cerr << "warning: " << Printable(warning) << '\n';
    return kExitOk;
}
