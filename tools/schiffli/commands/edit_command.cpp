#include "tools/schiffli/commands/commands.h"
#include "tools/schiffli/commands/conversion_report.h"
#include "tools/schiffli/commands/long_stitch_option.h"
#include "tools/schiffli/commands/machine_options.h"
#include "tools/schiffli/commands/setting_option.h"
#include "tools/schiffli/convert/conversion.h"
#include "tools/schiffli/convert/input_damage.h"
#include "tools/schiffli/edit/design_edit.h"
#include "tools/schiffli/formats/design_format.h"
#include "tools/schiffli/formats/design_io.h"
#include "tools/schiffli/formats/file_kind.h"
#include "tools/schiffli/formats/machine_formats.h"
#include "tools/schiffli/machine/fit_check.h"
#include "tools/schiffli/platform_files.h"
#include "tools/schiffli/printable.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <iomanip>
#include <iostream>
#include <memory>
#include <sstream>

namespace {

struct EditArgs {
    std::string input, output;
    std::optional<double> scale, scaleX, scaleY, rotate;
    std::string mirror, about, moveTo, origin = "first", merge, at, colors, fitRepeat;
    MachineArgs machine;
    SettingArgs settings;
    bool strict = false;
    bool splitLongStitches = false;
};

std::string numberText(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// A usage error of one option's value: kExitUsage, reported.
int badValue(const char* option, const std::string& text, const char* expected) {
    return ReportUsageError(std::string(option) + ": '" + text + "' is not " + expected);
}

int pointOption(const char* option, const std::string& text, std::optional<PlanePoint>& point) {
    if (text.empty())
        return kExitOk;
    point = ParsePlanePoint(text);
    return point ? kExitOk : badValue(option, text, "X,Y in design units");
}

int scales(const EditArgs& args, DesignEdit& edit) {
    const auto percent = [](const char* option, const std::optional<double>& value, double& to) {
        if (!value)
            return kExitOk;
        if (!(std::isfinite(*value) && *value > 0))
            return badValue(option, numberText(*value), "a percentage above 0");
        to = *value / 100;
        return kExitOk;
    };
    if (const int failed = percent("--scale", args.scale, edit.scaleX))
        return failed;
    edit.scaleY = edit.scaleX;
    if (const int failed = percent("--scale-x", args.scaleX, edit.scaleX))
        return failed;
    return percent("--scale-y", args.scaleY, edit.scaleY);
}

// The options that need no file: kExitOk, or the usage error reported.
int describe(const EditArgs& args, DesignEdit& edit) {
    if (const int failed = scales(args, edit))
        return failed;
    if (!args.mirror.empty())
        edit.mirror = args.mirror == "x" ? MirrorAxis::X : MirrorAxis::Y;
    if (args.rotate) {
        if (!std::isfinite(*args.rotate))
            return badValue("--rotate", numberText(*args.rotate), "an angle in degrees");
        edit.rotateDegrees = *args.rotate;
    }
    edit.origin = *ParseOrigin(args.origin);
    if (const int failed = pointOption("--about", args.about, edit.about))
        return failed;
    if (const int failed = pointOption("--move-to", args.moveTo, edit.moveTo))
        return failed;
    if (const int failed = pointOption("--at", args.at, edit.mergeAt))
        return failed;
    if (!args.colors.empty()) {
        std::string error;
        edit.colors.emplace();
        if (!ParseColorMap(args.colors, *edit.colors, error))
            return ReportUsageError("--colors: " + error);
    }
    const bool any = args.scale || args.scaleX || args.scaleY || edit.mirror || args.rotate ||
                     edit.moveTo || !args.merge.empty() || edit.colors || !args.fitRepeat.empty();
    if (!any)
        return ReportUsageError("nothing to edit: give --scale, --mirror, --rotate, --move-to, "
                                "--merge, --colors or --fit-repeat");
    return kExitOk;
}

// The repeat to fit, as the machine's working needles n/4 apart give it.
int fitRepeat(const EditArgs& args, const MachineProfile& profile, DesignEdit& edit,
              std::string& label) {
    if (args.fitRepeat.empty())
        return kExitOk;
    if (!ParseQuarters(args.fitRepeat))
        return badValue("--fit-repeat", args.fitRepeat,
                        "a repeat n/4 (4/4 is 27.07 mm, 8/4 54.14 mm)");
    MachineArgs repeat = args.machine;
    repeat.repeat = args.fitRepeat;
    NeedleRow row;
    Failure failure;
    if (!ResolveNeedleRow(repeat, profile, row, failure))
        return ReportCommandFailure(failure);
    if (row.ClosestMm() <= 0)
        return ReportFailure("--fit-repeat " + args.fitRepeat +
                             ": the machine has no two needles that far apart");
    edit.fitWidth = profile.MmToUnits(row.ClosestMm());
    label = row.ClosestText();
    return kExitOk;
}

StitchLimits limitsOf(const MachineProfile& profile, const DesignOptions& options) {
    StitchLimits limits;
    limits.longestMm = profile.longestStitchMm;
    limits.unitMm = profile.designUnitMm;
    limits.minStitch = T15SettingsOf(options).minStitch;
    return limits;
}

// The design to merge, with its damage as a warning, as the input's is.
bool loadMerge(const std::string& name, const FileKind& kind, const DesignOptions& options,
               Design& design, std::vector<std::string>& warnings, Failure& failure) {
    const std::filesystem::path file = FilePath(name);
    if (!LoadDesign(kind, file, options, design, failure))
        return false;
    InputDamage damage;
    std::string cause;
    const DesignFormat* format = kind.design;
    if (format && FindInputDamage(*format, file, damage, cause) && damage.problems)
        warnings.push_back(DisplayPath(file) + ": " + DamageText(file, damage));
    return true;
}

std::string percentText(double scale) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(2) << scale * 100 << " %";
    return text.str();
}

int runEdit(const EditArgs& args) {
    DesignEdit edit;
    if (const int failed = describe(args, edit))
        return failed;
    DesignOptions options;
    options.splitLongStitches = args.splitLongStitches;
    const FileKind inputKind = FileKindOf(FilePath(args.input));
    const FileKind outputKind = FileKindOf(FilePath(args.output));
    const FileKind mergeKind = FileKindOf(FilePath(args.merge));
    const T15Use use =
        T15UseOf(inputKind, false) | T15UseOf(outputKind, true) | T15UseOf(mergeKind, false);
    if (const int failed = ApplySettings(args.settings, use, options))
        return failed;
    MachineProfile profile;
    std::string repeatText;
    Failure failure;
    if (!ResolveProfile(args.machine, profile, failure))
        return ReportCommandFailure(failure);
    if (const int failed = fitRepeat(args, profile, edit, repeatText))
        return failed;
    const DesignFormat* output = DesignFormatOf(FilePath(args.output), outputKind, failure);
    if (!output)
        return ReportFailure(failure);
    if (const int failed = CheckLongStitchOutput(args.splitLongStitches, *output))
        return failed;
    std::vector<std::string> warnings;
    Design other;
    if (!args.merge.empty()) {
        if (!loadMerge(args.merge, mergeKind, options, other, warnings, failure))
            return ReportFailure(failure);
        edit.merge = &other;
    }
    const StitchLimits limits = limitsOf(profile, options);
    EditOutcome outcome;
    const auto step = [&](Design& design, std::vector<std::string>& notes, Failure& refused) {
        std::string cause;
        if (!ApplyEdit(design, edit, &limits, outcome, cause)) {
            refused = Failure::Of(FailureKind::Refused, "not written: " + cause);
            refused.path = FilePath(args.output);
            return false;
        }
        for (const std::string& w : outcome.warnings)
            notes.push_back(DisplayPath(FilePath(args.output)) + ": " + w);
        return true;
    };
    Conversion done;
    const bool converted = ConvertFile(FilePath(args.input), inputKind, FilePath(args.output),
                                       outputKind, options, args.strict, done, failure, step);
    for (const std::string& warning : warnings)
        std::cerr << "warning: " << Printable(warning) << '\n';
    if (const int failed = ReportConversion(args.input, args.output, converted, done, failure))
        return failed;
    if (edit.fitWidth)
        std::cout << "scaled " << percentText(outcome.scale) << " to fit the repeat of "
                  << repeatText << '\n';
    return kExitOk;
}

void addOptions(CLI::App* sub, EditArgs& args) {
    CLI::Option* scale =
        sub->add_option("--scale", args.scale, "Scale by PCT percent, both ways")->type_name("PCT");
    CLI::Option* scaleX =
        sub->add_option("--scale-x", args.scaleX, "Scale across (x) by PCT percent")
            ->type_name("PCT")
            ->excludes(scale);
    CLI::Option* scaleY = sub->add_option("--scale-y", args.scaleY, "Scale down (y) by PCT percent")
                              ->type_name("PCT")
                              ->excludes(scale);
    sub->add_option("--fit-repeat", args.fitRepeat,
                    "Scale by the largest percentage, both ways, at which the design is no wider "
                    "than the repeat n/4 of the machine (e.g. 8/4)")
        ->type_name("n/4")
        ->excludes(scale)
        ->excludes(scaleX)
        ->excludes(scaleY);
    sub->add_option("--mirror", args.mirror, "x: left and right change places; y: top and bottom")
        ->check(CLI::IsMember({"x", "y"}));
    sub->add_option("--rotate", args.rotate, "Turn by DEG degrees, clockwise as the design is seen")
        ->type_name("DEG");
    sub->add_option("--about", args.about,
                    "X,Y: the point that --scale, --mirror and --rotate keep in place (default "
                    "the centre of the design's needle points)")
        ->type_name("X,Y");
    sub->add_option("--move-to", args.moveTo, "X,Y: move the design so that its origin lies there")
        ->type_name("X,Y");
    sub->add_option("--origin", args.origin,
                    "The point of a design that --move-to and --at place: its first needle point, "
                    "the centre or the top left corner of the box around its needle points")
        ->check(CLI::IsMember({"first", "centre", "center", "corner"}))
        ->capture_default_str();
    CLI::Option* merge =
        sub->add_option("--merge", args.merge,
                        "Another design to stitch after this one, after a colour stop and a "
                        "jump; its colour numbers follow this one's")
            ->type_name("FILE");
    sub->add_option("--at", args.at,
                    "X,Y: where the merged design's origin lies (default: where "
                    "it is)")
        ->type_name("X,Y")
        ->needs(merge);
    sub->add_option("--colors", args.colors,
                    "Renumber colours, FROM=TO,...: 1=3,2=1 makes colour 1 colour 3 and colour 2 "
                    "colour 1, at once; other colours keep their numbers")
        ->type_name("FROM=TO,...");
    AddMachineOption(sub, args.machine);
    sub->add_flag("--strict", args.strict,
                  "Fail, and write nothing, when the input is damaged or the output's format "
                  "changes the edited design");
    AddSettingOption(sub, args.settings);
    AddLongStitchOption(sub, args.splitLongStitches);
}

} // namespace

void AddEditCommand(CLI::App& app) {
    auto args = std::make_shared<EditArgs>();
    CLI::App* sub = app.add_subcommand(
        "edit", "Scale, mirror, turn, move, merge or renumber the colours of a design (" +
                    FormatList() + "), written and read back as convert does it");
    sub->add_option("IN", args->input, "Design to read")->required();
    sub->add_option("OUT", args->output, "File to write; replaced only when complete")->required();
    addOptions(sub, *args);
    AddExamples(sub, {"schiffli edit flower.csv flower.t15 --mirror x --scale 90",
                      "schiffli edit rose.dst rose.t15 --fit-repeat 8/4 --machine gauge-4-4.json",
                      "schiffli edit rose.t15 turned.pat --rotate 30 --about 0,0",
                      "schiffli edit rose.t15 pair.t15 --merge rose.t15 --at 400,0 --origin corner",
                      "schiffli edit rose.pat rose.pat --move-to 0,0 --colors 1=2,2=1"});
    sub->footer("\nThe edits apply in this order, however they are given: the scale, the mirror "
                "and the turn (about one point, rounded once to whole units), the move, the "
                "merge, the colours.\n" +
                sub->get_footer());
    SetCommandAction(sub, [args] { return runEdit(*args); });
}
