#include "tools/schiffli/web/page_design.h"

#include "tools/schiffli/commands/needle_commands.h"
#include "tools/schiffli/commands/setting_option.h"
#include "tools/schiffli/commands/setting_table.h"
#include "tools/schiffli/convert/conversion.h"
#include "tools/schiffli/examine/check_file.h"
#include "tools/schiffli/examine/design_info.h"
#include "tools/schiffli/failure_line.h"
#include "tools/schiffli/formats/design_format.h"
#include "tools/schiffli/formats/design_io.h"
#include "tools/schiffli/formats/file_kind.h"
#include "tools/schiffli/formats/setting_override.h"
#include "tools/schiffli/machine/needle_formats.h"
#include "tools/schiffli/platform_files.h"
#include "tools/schiffli/printable.h"
#include "tools/schiffli/web/page_findings.h"
#include "tools/schiffli/web/page_session.h"

#include <sstream>

namespace {

using ordered_json = nlohmann::ordered_json;

ordered_json failure(const std::string& error, const std::vector<std::string>& warnings = {}) {
    return {{"ok", false}, {"error", error}, {"warnings", warnings}};
}

// As ApplySettings, without a settings file: the overrides parsed, with the
// command's warnings.
bool applySettings(const std::string& text, T15Use use, DesignOptions& options,
                   std::vector<std::string>& warnings, std::string& error) {
    DesignOptions given;
    if (!ParseSettings(SettingLines(text), given, error))
        return false;
    const std::vector<std::string> said = AddSettingOverrides(given, use, options);
    warnings.insert(warnings.end(), said.begin(), said.end());
    return true;
}

ordered_json openNeedles(const std::string& file, const NeedleFormat& format) {
    NeedleData data;
    std::string error;
    if (!LoadNeedleFile(file, data, error))
        return failure(error);
    ordered_json out = {{"ok", true}, {"kind", "needles"}, {"warnings", ordered_json::array()}};
    out["info"] = NeedleInfoJson(file, format, data, Session().machine.profile.needleGaugeMm);
    return out;
}

// Needle files convert as the command converts them, and say what it says.
ordered_json convertNeedles(const std::string& input, const FileKind& inputKind,
                            const std::string& output, const FileKind& outputKind) {
    const NeedleConversion done = ConvertNeedleFile(input, inputKind, output, outputKind);
    if (done.failure.kind != FailureKind::None)
        return failure(Printable(FailureLine(done.failure)), done.warnings);
    return {{"ok", true}, {"warnings", done.warnings}};
}

} // namespace

PageSession& Session() {
    static PageSession session;
    return session;
}

std::vector<std::string> SettingLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        if (!line.empty())
            lines.push_back(line);
    }
    return lines;
}

std::string OpenFile(const std::string& file, const std::string& settings) {
    PageSession& s = Session();
    s.hasDesign = false;
    s.design.clear();
    s.file = file;
    const FileKind kind = FileKindOf(file);
    if (kind.needles)
        return openNeedles(file, *kind.needles).dump();
    Failure failed;
    const DesignFormat* format = DesignFormatOf(file, kind, failed);
    if (!format)
        return failure(FailureLine(failed)).dump();
    s.options = DesignOptions();
    std::vector<std::string> warnings;
    std::string error;
    if (!applySettings(settings, T15UseOf(kind, false), s.options, warnings, error))
        return failure(error, warnings).dump();
    if (!LoadDesign(kind, file, s.options, s.design, failed))
        return failure(FailureLine(failed), warnings).dump();
    s.figures = MeasureNeedlePoints(s.design, kDefaultFloatLimit);
    s.hasDesign = true;
    ordered_json out = {{"ok", true}, {"kind", "design"}, {"warnings", warnings}};
    out["info"] = DesignFileInfoJson(file, *format, s.design, s.figures, kDefaultFloatLimit);
    return out.dump();
}

std::string CheckOpenFile() {
    const std::string& file = Session().file;
    PageFindings findings;
    std::string error;
    const FileKind kind = FileKindOf(file);
    if (kind.needles) {
        std::string bytes;
        if (!ReadWholeFile(file, bytes, error))
            return failure(DisplayPath(file) + ": " + error).dump();
        kind.needles->check(bytes, findings.Sink());
    } else {
        const DesignFormat* format = kind.design;
        if (!format)
            return failure(FailureLine(
                               Failure::Of(FailureKind::Unreadable, UnknownFormatCause(file, kind))
                                   .For(file)))
                .dump();
        if (!CheckFile(*format, file, findings.Sink(), error))
            return failure(DisplayPath(file) + ": " + error).dump();
    }
    return ordered_json{{"ok", true},
                        {"findings", findings.Json()},
                        {"summary", findings.Summary(DisplayPath(file))}}
        .dump();
}

std::string ConvertOpenFile(const std::string& output, const std::string& settings,
                            bool splitLongStitches) {
    const std::string& input = Session().file;
    const FileKind inputKind = FileKindOf(input);
    const FileKind outputKind = FileKindOf(output);
    if (inputKind.needles || outputKind.needles)
        return convertNeedles(input, inputKind, output, outputKind).dump();
    DesignOptions options;
    options.splitLongStitches = splitLongStitches;
    std::vector<std::string> warnings;
    std::string error;
    const T15Use use = T15UseOf(inputKind, false) | T15UseOf(outputKind, true);
    if (!applySettings(settings, use, options, warnings, error))
        return failure(error, warnings).dump();
    Failure failed;
    if (!DesignFormatOf(output, outputKind, failed))
        return failure(FailureLine(failed), warnings).dump();
    Conversion done;
    const bool converted =
        ConvertFile(input, inputKind, output, outputKind, options, false, done, failed);
    warnings.insert(warnings.end(), done.warnings.begin(), done.warnings.end());
    if (!converted)
        return failure(FailureLine(failed), warnings).dump();
    return ordered_json{{"ok", true}, {"warnings", warnings}, {"stitches", done.stitches}}.dump();
}

std::string SettingsInEffect() {
    const DesignOptions& options = Session().options;
    ordered_json out = ordered_json::array();
    for (const T15SettingRow& row : kT15SettingRows) {
        int value = T15SettingDefault(row);
        for (const SettingOverride& given : options.settings)
            if (FindT15Setting(given.key.c_str()) == &row)
                value = T15ValueInEffect(row, given.value);
        out.push_back({{"key", SettingKeyText(row.key)},
                       {"value", value},
                       {"default", T15SettingDefault(row)},
                       {"unit", row.unit},
                       {"meaning", row.meaning},
                       {"range", RangeText(row)},
                       {"acts", UseText(row)}});
    }
    return out.dump();
}

std::string CheckSettings(const std::string& settings) {
    DesignOptions options;
    std::string error;
    if (!ParseSettings(SettingLines(settings), options, error))
        return failure(error).dump();
    return ordered_json{{"ok", true}}.dump();
}
