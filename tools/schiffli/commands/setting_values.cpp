#include "tools/schiffli/commands/setting_option.h"

#include "tools/schiffli/formats/design_format.h"
#include "tools/schiffli/formats/file_kind.h"
#include "tools/schiffli/formats/setting_override.h"

std::string SettingOverrideText(const SettingOverride& setting) {
    return "--setting " + SettingKeyText(setting.key.c_str()) + "=" + std::to_string(setting.value);
}

std::string SettingEffectWarning(const SettingOverride& setting, T15Use use) {
    const T15SettingRow& row = *FindT15Setting(setting.key.c_str());
    if (!(row.use.reads && use.reads) && !(row.use.writes && use.writes))
        return "has no effect here; it acts on " + UseText(row);
    const int stored = T15StoredValue(row, setting.value);
    const int effect = T15ValueInEffect(row, setting.value);
    if (effect == setting.value)
        return {};
    std::string why;
    if (stored != setting.value)
        why = "a 16-bit setting keeps the low 16 bits: " + std::to_string(stored);
    if (effect != stored)
        why += (why.empty() ? "" : "; ") + std::string("accepted: ") + RangeText(row) + "; " +
               row.outside;
    return "acts as " + std::to_string(effect) + " (" + why + ")";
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

T15Use T15UseOf(const FileKind& kind, bool writes) {
    const DesignFormat* format = kind.design;
    if (!format || std::string(format->extension) != "t15")
        return {};
    // A T15 output is read back to see what it holds.
    return {true, writes};
}

T15Use operator|(T15Use a, T15Use b) {
    return {a.reads || b.reads, a.writes || b.writes};
}

std::vector<std::string> AddSettingOverrides(const DesignOptions& given, T15Use use,
                                             DesignOptions& options) {
    std::vector<std::string> warnings;
    for (const SettingOverride& setting : given.settings) {
        const std::string warning = SettingEffectWarning(setting, use);
        if (!warning.empty())
            warnings.push_back(SettingOverrideText(setting) + ": " + warning);
        options.settings.push_back(setting);
    }
    return warnings;
}
