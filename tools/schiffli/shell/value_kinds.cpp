#include "tools/schiffli/shell/value_kinds.h"

#include "schiffli/t15/t15_setting_table.h"
#include "tools/schiffli/commands/help_formatter.h"
#include "tools/schiffli/formats/design_format.h"
#include "tools/schiffli/formats/needle_format.h"
#include "tools/schiffli/formats/picture_format.h"
#include "tools/schiffli/formats/setting_override.h"

#include <algorithm>

namespace {

using Is = ValueKind::Is;

template <typename Row> std::vector<std::string> extensionsOf(const std::vector<Row>& table) {
    std::vector<std::string> out;
    for (const Row& row : table)
        out.push_back(row.extension);
    return out;
}

std::vector<std::string> designExtensions() {
    return extensionsOf(DesignFormats());
}

std::vector<std::string> needleExtensions() {
    return extensionsOf(NeedleFormats());
}

std::vector<std::string> pictureExtensions() {
    return extensionsOf(PictureKinds());
}

// Designs and needle files, which convert, info, dump and check all take.
std::vector<std::string> anyExtension() {
    std::vector<std::string> out = designExtensions();
    for (const std::string& extension : needleExtensions())
        if (std::find(out.begin(), out.end(), extension) == out.end())
            out.push_back(extension);
    return out;
}

std::vector<std::string> settingKeys() {
    std::vector<std::string> out;
    for (const T15SettingRow& row : kT15SettingRows)
        out.push_back(SettingKeyText(row.key) + "=");
    return out;
}

std::optional<ValueKind> positional(const std::string& command, const std::string& name) {
    if (name == "OUT" && command == "render")
        return ValueKind{Is::Files, pictureExtensions()};
    if (name == "INPUTS" || (name == "FILE" && command == "render"))
        return ValueKind{Is::Files, designExtensions()};
    if (name == "IN" || name == "OUT" || name == "FILE" || name == "FILES")
        return ValueKind{Is::Files, anyExtension()};
    return std::nullopt;
}

} // namespace

std::optional<ValueKind> ValueKindOf(const std::string& command, const CLI::Option& option) {
    if (!option.nonpositional())
        return positional(command, option.get_name(true));
    if (option.get_items_expected_max() == 0)
        return ValueKind{Is::Flag, {}};
    const std::string name = option.get_name();
    if (name == "--settings-file")
        return ValueKind{Is::Files, {"ini"}};
    if (name == "--machine")
        return ValueKind{Is::Files, {"json"}};
    if (name == "--needles")
        return ValueKind{Is::Files, needleExtensions()};
    if (name == "--merge")
        return ValueKind{Is::Files, designExtensions()};
    if (name == "--mirror")
        return ValueKind{Is::Words, {"x", "y"}};
    if (name == "--origin")
        return ValueKind{Is::Words, {"first", "centre", "corner"}};
    if (name == "--out")
        return ValueKind{Is::Folders, {}};
    if (name == "--to")
        return ValueKind{Is::Words, designExtensions()};
    if (name == "--long-stitch")
        return ValueKind{Is::Words, {"travel", "split"}};
    if (name == "--setting")
        return ValueKind{Is::Words, settingKeys()};
    const char* text[] = {"--jobs",    "--width",   "--float-limit",     "--colors", "--background",
                          "--repeat",  "--from",    "--working-needles", "--count",  "--scale",
                          "--scale-x", "--scale-y", "--fit-repeat",      "--rotate", "--about",
                          "--move-to", "--at"};
    if (std::find(std::begin(text), std::end(text), name) != std::end(text))
        return ValueKind{Is::Text, {}};
    return std::nullopt;
}

std::vector<const CLI::App*> Subcommands(const CLI::App& app) {
    std::vector<const CLI::App*> out;
    for (const CLI::App* sub : app.get_subcommands([](const CLI::App*) { return true; }))
        out.push_back(sub);
    return out;
}

std::vector<const CLI::Option*> NamedOptions(const CLI::App& command) {
    return command.get_options([](const CLI::Option* o) { return o->nonpositional(); });
}

std::vector<const CLI::Option*> Positionals(const CLI::App& command) {
    return command.get_options([](const CLI::Option* o) { return !o->nonpositional(); });
}

std::vector<std::string> OptionNames(const CLI::Option& option) {
    std::vector<std::string> names;
    for (const std::string& s : option.get_snames())
        names.push_back("-" + s);
    for (const std::string& l : option.get_lnames())
        names.push_back("--" + l);
    return names;
}

std::string ValueName(const CLI::Option& option) {
    return OptionValueText(option);
}

std::string ShortDescription(const std::string& description) {
    std::string text = description.substr(0, description.find('\n'));
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    return text;
}
