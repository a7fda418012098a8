#include "tools/schiffli/commands/commands.h"
#include "tools/schiffli/commands/setting_option.h"
#include "tools/schiffli/commands/settings_file.h"
#include "tools/schiffli/formats/machine_formats.h"
#include "tools/schiffli/formats/setting_override.h"
#include "tools/schiffli/formats/settings_location.h"
#include "tools/schiffli/platform_files.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <iostream>
#include <memory>
#include <optional>

namespace {

using ordered_json = nlohmann::ordered_json;

struct SettingsArgs {
    SettingArgs settings;
    bool json = false;
};

// One setting as it stands for this run, and where its value comes from.
struct SettingState {
    const T15SettingRow* row;
    int value;
    std::string source;
};

// What a converter of this run holds, as it stores it: the value of the
// settings file in effect or the default, then those of options.
int valueOf(std::size_t index, const std::vector<std::optional<int>>& inFile,
            const DesignOptions& options) {
    const T15SettingRow& row = kT15SettingRows[index];
    int value = index < inFile.size() && inFile[index] ? *inFile[index] : T15SettingDefault(row);
    for (const SettingOverride& setting : options.settings)
        if (setting.key == row.key)
            value = setting.value;
    return T15StoredValue(row, value);
}

std::vector<SettingState> statesOf(const std::vector<int>& values, const DesignOptions& given,
                                   const std::vector<std::optional<int>>& inFile) {
    std::vector<SettingState> states;
    for (std::size_t i = 0; i < std::size(kT15SettingRows); ++i) {
        const T15SettingRow& row = kT15SettingRows[i];
        const int value = values[i];
        std::string source = i < inFile.size() && inFile[i] ? "settings file" : "default";
        for (const SettingOverride& setting : given.settings)
            if (setting.key == row.key)
                source = "--setting";
        states.push_back({&row, value, source});
    }
    return states;
}

// The file in effect, and why it is that one.
struct FileInEffect {
    std::filesystem::path path;
    std::string shown;
    std::string reason;
};

FileInEffect fileInEffect(const SettingArgs& args) {
    if (!args.file.empty())
        return {FilePath(args.file), args.file, "given with --settings-file"};
    const SettingsLocation& location = ProcessSettingsLocation();
    return {location.file, location.file.empty() ? "none" : DisplayPath(location.file),
            location.reason};
}

void printText(const FileInEffect& file, const std::string& fileProblem,
               const std::vector<SettingState>& states) {
    std::cout << "settings file: " << file.shown
              << (fileProblem.empty() ? "" : " (" + fileProblem + "; built-in defaults)") << '\n'
              << "  " << file.reason << '\n';
    for (const SettingState& s : states) {
        const T15SettingRow& row = *s.row;
        const int effect = T15ValueInEffect(row, s.value);
        std::cout << '\n'
                  << SettingKeyText(row.key) << " = " << s.value
                  << (effect != s.value ? ", acts as " + std::to_string(effect) : "") << "  ("
                  << s.source << ")\n"
                  << "  " << row.meaning << "\n"
                  << "  unit: " << row.unit << "; accepted: " << RangeText(row)
                  << (*row.outside ? std::string(" (") + row.outside + ")" : "")
                  << (T15SettingBits(row) == 16
                          ? "; 16 bits: of a wider value the low 16 bits count"
                          : "")
                  << "; acts on " << UseText(row) << '\n';
    }
}

ordered_json toJson(const FileInEffect& file, const std::vector<SettingState>& states) {
    ordered_json settings = ordered_json::array();
    for (const SettingState& s : states) {
        const T15SettingRow& row = *s.row;
        settings.push_back({{"key", SettingKeyText(row.key)},
                            {"value", s.value},
                            {"inEffect", T15ValueInEffect(row, s.value)},
                            {"source", s.source},
                            {"default", T15SettingDefault(row)},
                            {"unit", row.unit},
                            {"meaning", row.meaning},
                            {"min", row.least},
                            {"max", row.most},
                            {"outside", row.outside},
                            {"bits", T15SettingBits(row)},
                            {"actsOn", UseText(row)}});
    }
    return {
        {"settingsFile", file.shown}, {"settingsFileReason", file.reason}, {"settings", settings}};
}

int runSettings(const SettingsArgs& args) {
    DesignOptions options;
    if (const int failed = ApplySettings(args.settings, T15Use{true, true}, options))
        return failed;
    DesignOptions given;
    std::string error;
    ParseSettings(args.settings.overrides, given, error);
    const FileInEffect file = fileInEffect(args.settings);
    std::vector<std::optional<int>> inFile;
    std::string fileProblem;
    std::vector<int> values;
    if (args.settings.file.empty() && ReadSettingsFile(file.path, inFile, fileProblem)) {
        // The file a converter would read, read once: no converter is needed.
        for (std::size_t i = 0; i < std::size(kT15SettingRows); ++i)
            values.push_back(valueOf(i, inFile, options));
    } else {
        // The run's settings file is made when it is missing, so it is read
        // after that.
        const T15Settings settings = T15SettingsOf(options);
        fileProblem.clear();
        if (!ReadSettingsFile(file.path, inFile, fileProblem))
            inFile.clear();
        for (const T15SettingRow& row : kT15SettingRows)
            values.push_back(T15SettingOf(settings, row));
    }
    const std::vector<SettingState> states = statesOf(values, given, inFile);
    if (args.json)
        std::cout << toJson(file, states).dump(2) << '\n';
    else
        printText(file, fileProblem, states);
    return kExitOk;
}

} // namespace

void AddSettingsCommand(CLI::App& app) {
    auto args = std::make_shared<SettingsArgs>();
    CLI::App* sub = app.add_subcommand(
        "settings", "Show the eight T15 settings: the file in effect and why, each value in "
                    "effect and where it comes from, unit, meaning and accepted range");
    sub->add_flag("--json", args->json, "Print the same as one JSON object");
    AddSettingOption(sub, args->settings);
    AddExamples(sub, {"schiffli settings", "schiffli settings --settings-file machine2.ini --json",
                      "schiffli settings --setting MAX_STITCH=80"});
    SetCommandAction(sub, [args] { return runSettings(*args); });
}
