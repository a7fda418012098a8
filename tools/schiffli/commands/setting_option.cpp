#include "tools/schiffli/commands/setting_option.h"

#include "tools/schiffli/commands/commands.h"
#include "tools/schiffli/commands/settings_file.h"
#include "tools/schiffli/formats/design_format.h"
#include "tools/schiffli/whole_file.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cwchar>
#include <iostream>
#include <optional>

namespace {

std::string narrow(const wchar_t* key) {
    return std::string(key, key + std::wcslen(key));
}

std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    return text;
}

std::string keyList() {
    std::string list;
    for (int i = 0; i < CSaurerFile::GetSettingCount(); ++i)
        list += (i ? ", " : "") + narrow(CSaurerFile::GetSettingKey(i));
    return list;
}

const wchar_t* findKey(const std::string& name) {
    for (int i = 0; i < CSaurerFile::GetSettingCount(); ++i)
        if (upper(name) == narrow(CSaurerFile::GetSettingKey(i)))
            return CSaurerFile::GetSettingKey(i);
    return nullptr;
}

bool parseInt(const std::string& text, int& value) {
    const char* begin = text.data() + (!text.empty() && text[0] == '+' ? 1 : 0);
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    return begin != end && ec == std::errc() && ptr == end;
}

std::string overrideText(const SettingOverride& setting) {
    return "--setting " + narrow(setting.key.c_str()) + "=" + std::to_string(setting.value);
}

// The warning for a value that acts otherwise than given, or on nothing the
// command does; empty when there is none.
std::string settingWarning(const SettingOverride& setting, T15Use use) {
    const SettingInfo& info = *FindSettingInfo(setting.key.c_str());
    if (!(info.use.reads && use.reads) && !(info.use.writes && use.writes))
        return overrideText(setting) + ": has no effect here; it acts on " + UseText(info);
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
    return overrideText(setting) + ": acts as " + std::to_string(effect) + " (" + why + ")";
}

bool loadSettingsFile(const std::string& file, DesignOptions& options, std::string& error) {
    std::vector<std::optional<int>> values;
    if (!ReadSettingsFile(file, values, error)) {
        error = DisplayPath(file) + ": " + error;
        return false;
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        const SettingInfo& info = SettingTable()[i];
        options.settings.push_back({info.key, values[i].value_or(info.fallback)});
    }
    return true;
}

} // namespace

void AddSettingOption(CLI::App* sub, SettingArgs& args) {
    sub->add_option("--setting", args.overrides,
                    "Override a T15 setting for this run, KEY=VALUE; KEY is one of " + keyList() +
                        " (schiffli settings tells what each means)")
        ->type_name("KEY=VALUE")
        ->allow_extra_args(false);
    sub->add_option("--settings-file", args.file,
                    "Read the T15 settings from this file (only read, never written) instead of "
                    "the one beside the executable")
        ->type_name("PATH");
}

bool ParseSettings(const std::vector<std::string>& raw, DesignOptions& options,
                   std::string& error) {
    for (const std::string& text : raw) {
        const std::size_t eq = text.find('=');
        const wchar_t* key = findKey(text.substr(0, eq));
        if (eq == std::string::npos) {
            error = "--setting " + text + ": expected KEY=VALUE";
            return false;
        }
        if (!key) {
            error = "--setting " + text + ": unknown key (known: " + keyList() + ")";
            return false;
        }
        int value = 0;
        if (!parseInt(text.substr(eq + 1), value)) {
            error = "--setting " + text + ": the value is not a 32-bit integer";
            return false;
        }
        options.settings.push_back({key, value});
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
    for (const SettingOverride& setting : given.settings) {
        const std::string warning = settingWarning(setting, use);
        if (!warning.empty())
            std::cerr << "warning: " << warning << '\n';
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
