#include "tools/schiffli/commands/commands.h"
#include "tools/schiffli/commands/design_input.h"
#include "tools/schiffli/commands/float_limit_option.h"
#include "tools/schiffli/commands/machine_options.h"
#include "tools/schiffli/commands/setting_option.h"
#include "tools/schiffli/formats/file_kind.h"
#include "tools/schiffli/machine/fabric_preview.h"
#include "tools/schiffli/model/needle_points.h"
#include "tools/schiffli/platform_files.h"
#include "tools/schiffli/render/picture_request.h"
#include "tools/schiffli/render/render.h"
#include "tools/schiffli/render/render_layout.h"
#include "tools/schiffli/render/renderer_module.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>

namespace {

struct RenderArgs {
    std::string input;
    std::string output;
    PictureRequest picture;
    bool noJumps = false;
    SettingArgs settings;
    MachineArgs machine;
    std::uint32_t from = 0;
    std::uint32_t count = FabricPreview().count;
    const CLI::Option* fromOption = nullptr;
    const CLI::Option* countOption = nullptr;
};

int RunRender(const RenderArgs& args) {
    PictureRequest request = args.picture;
    request.showJumps = !args.noJumps;
    request.title = FilePath(args.input).filename().u8string();
    RenderOptions options;
    std::string error;
    if (!MakeRenderOptions(request, options, error))
        return ReportUsageError(error);
    const bool fabric = args.machine.Given();
    if (!fabric && (args.fromOption->count() || args.countOption->count()))
        return ReportUsageError("--from and --count choose the working needles of a fabric "
                                "preview (--needles, --repeat or --machine)");
    FabricPreview preview;
    Failure failure;
    if (fabric && !PrepareFabric(args.machine, args.from, args.count, preview, failure))
        return ReportCommandFailure(failure);
    const PictureKind* picture = FileKindOf(FilePath(args.output)).picture;
    const auto knownPicture = [&](std::string& cause) {
        const std::string why = picture ? UndrawnPictureCause(picture->format)
                                        : UnknownPictureCause(FilePath(args.output));
        if (!why.empty())
            cause = DisplayPath(FilePath(args.output)) + ": " + why;
        return why.empty();
    };
    DesignOptions designOptions;
    Design design;
    if (const int failed = ParseSettingsAndLoad(args.input, args.settings, {}, designOptions,
                                                design, knownPicture))
        return failed;
    const Renderer renderer = LoadRenderer(error);
    if (!renderer.design)
        return ReportFailure(error);
    const auto draw = [&](std::ostream& out, std::string& cause) {
        return fabric ? RenderFabric(renderer.picture, design, preview, options, picture->format,
                                     out, cause)
                      : renderer.design(design, options, picture->format, out, cause);
    };
    if (!WriteFileAtomically(FilePath(args.output), draw, error))
        return ReportFailure(DisplayPath(FilePath(args.output)) + ": " + error);
    const int points = CountNeedlePoints(design);
    std::cout << DisplayPath(FilePath(args.input)) << " -> " << DisplayPath(FilePath(args.output))
              << ": " << points << (points == 1 ? " needle point\n" : " needle points\n");
    return kExitOk;
}

} // namespace

void AddRenderCommand(CLI::App& app) {
    auto args = std::make_shared<RenderArgs>();
    CLI::App* sub = app.add_subcommand("render", "Draw a design (" + FormatList() + ") as a " +
                                                     PictureNameList() + " picture");
    sub->add_option("FILE", args->input, "Design to draw")->required();
    sub->add_option("OUT", args->output, "Picture to write (" + PictureExtensionList(".") + ")")
        ->required();
    sub->add_option("--width", args->picture.width,
                    "Picture width in pixels (points on a PDF page); the height follows")
        ->check(CLI::Range(kMinPictureWidth, kMaxPictureWidth))
        ->capture_default_str();
    AddFloatLimitOption(sub, args->picture.floatLimitMm, "Travel is drawn thin and dashed.");
    sub->add_flag("--no-jumps", args->noJumps,
                  "Leave out the travel lines (those longer than the float limit)");
    sub->add_option("--colors", args->picture.colors,
                    "Colours for colour numbers 0, 1, ...: #RRGGBB,#RRGGBB,... "
                    "(an empty entry keeps that colour)")
        ->type_name("LIST");
    sub->add_option("--background", args->picture.background, "#RRGGBB or none (default white)")
        ->type_name("COLOUR");
    AddSettingOption(sub, args->settings);
    AddMachineOption(sub, args->machine);
    AddNeedleRowOptions(sub, args->machine);
    args->fromOption = sub->add_option("--from", args->from,
                                       "Fabric preview: the window of working needles starts "
                                       "at the first from this needle on")
                           ->capture_default_str();
    args->countOption =
        sub->add_option("--count", args->count, "Fabric preview: working needles in the window")
            ->check(CLI::Range(1u, kMaxFabricCopies))
            ->capture_default_str();
    AddExamples(sub, {"schiffli render rose.t15 rose.png",
                      "schiffli render rose.t15 fabric.png --needles rows.npf:1 --count 4",
                      "schiffli render rose.pat rose.svg --no-jumps --colors '#c00000,,#0050a0'",
                      "schiffli render rose.dst rose.png --float-limit 12",
                      "schiffli render rose.csv rose.pdf --width 800 --background none"});
    SetCommandAction(sub, [args] { return RunRender(*args); });
}
