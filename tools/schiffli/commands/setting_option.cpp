#include "tools/schiffli/commands/setting_option.h"

#include "tools/schiffli/commands/commands.h"
#include "tools/schiffli/commands/settings_file.h"
#include "tools/schiffli/formats/design_format.h"
#include "tools/schiffli/formats/setting_override.h"
#include "tools/schiffli/formats/settings_location.h"
#include "tools/schiffli/platform_files.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <optional>

namespace {

std::string overrideText(const SettingOverride& setting) {
    return "--setting " + SettingKeyText(setting.key.c_str()) + "=" + std::to_string(setting.value);
}

bool loadSettingsFile(const std::string& file, DesignOptions& options, std::string& error) {
    std::vector<std::optional<int>> values;
    if (!ReadSettingsFile(FilePath(file), values, error)) {
        error = DisplayPath(FilePath(file)) + ": " + error;
        return false;
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        const SettingInfo& info = SettingTable()[i];
        options.settings.push_back({info.key, values[i].value_or(info.fallback)});
    }
    return true;
}

} // namespace

std::string SettingEffectWarning(const SettingOverride& setting, T15Use use) {
    const SettingInfo& info = *FindSettingInfo(setting.key.c_str());
    if (!(info.use.reads && use.reads) && !(info.use.writes && use.writes))
        return "has no effect here; it acts on " + UseText(info);
    const int stored = StoredValue(info, setting.value);
    const int effect = ValueInEffect(info, setting.value);
    if (effect == setting.value)
        return {};
    std::string why;
    if (stored != setting.value)
        why = "a 16-bit setting keeps the low 16 bits: " + std::to_string(stored);
    if (effect != stored)
        why += (why.empty() ? "" : "; ") + std::string("accepted: ") + RangeText(info) + "; " +
               info.outside;
    return "acts as " + std::to_string(effect) + " (" + why + ")";
}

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

bool ParseSettings(const std::vector<std::string>& raw, DesignOptions& options,
                   std::string& error) {
    for (const std::string& text : raw) {
        const std::size_t eq = text.find('=');
        SettingOverride setting;
        std::string cause;
        if (eq == std::string::npos)
            cause = "expected KEY=VALUE";
        else if (ParseSettingOverride(text.substr(0, eq), text.substr(eq + 1), setting, cause))
            options.settings.push_back(setting);
        if (!cause.empty()) {
            error = "--setting " + text + ": " + cause;
            return false;
        }
    }
    return true;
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
    for (const SettingOverride& setting : given.settings) {
        const std::string warning = SettingEffectWarning(setting, use);
        if (!warning.empty())
            std::cerr << "warning: " << overrideText(setting) << ": " << warning << '\n';
        options.settings.push_back(setting);
    }
    return kExitOk;
}

T15Use T15UseOf(const std::filesystem::path& file, bool writes) {
    const DesignFormat* format = FindDesignFormat(file);
    if (!format || std::string(format->extension) != "t15")
        return {};
    // A T15 output is read back to see what it holds.
    return {true, writes};
}

T15Use operator|(T15Use a, T15Use b) {
    return {a.reads || b.reads, a.writes || b.writes};
}
