#include "tools/schiffli/web/page_machine.h"

#include "tools/schiffli/failure_line.h"
#include "tools/schiffli/machine/fabric_preview.h"
#include "tools/schiffli/machine/fit_check.h"
#include "tools/schiffli/platform_files.h"
#include "tools/schiffli/web/page_findings.h"
#include "tools/schiffli/web/page_session.h"

#include <nlohmann/json.hpp>

#include <ostream>

namespace {

using ordered_json = nlohmann::ordered_json;

ordered_json failure(const std::string& error) {
    return {{"ok", false}, {"error", error}};
}

// The picture function RenderFabric draws through, which is a plain
// function: the layout it was given is kept for the answer.
RenderLayout g_fabricLayout;

bool recordPicture(const RenderLayout& layout, const std::string&, PictureFormat, std::ostream&,
                   std::string&, const std::function<void(Canvas&)>& draw) {
    Session().picture = std::make_unique<PictureRecord>(1.0);
    g_fabricLayout = layout;
    draw(*Session().picture);
    return true;
}

} // namespace

std::string ChooseMachine(const std::string& profile, const std::string& needles,
                          const std::string& repeat) {
    MachineArgs args;
    args.profile = profile;
    args.needles = needles;
    args.repeat = repeat;
    ProductionMachine machine;
    Failure failed;
    if (!PrepareProduction(args, machine, failed))
        return failure(FailureLine(failed)).dump();
    Session().machineArgs = args;
    Session().machine = machine;
    return ordered_json{{"ok", true},
                        {"profile", MachineProfileToJson(machine.profile)},
                        {"workingNeedles", machine.workingNeedles},
                        {"workingFrom", machine.workingFrom}}
        .dump();
}

std::string FitOpenDesign() {
    PageSession& s = Session();
    if (!s.hasDesign)
        return failure("no design is open").dump();
    MachineFit fit;
    Failure failed;
    if (!PrepareFit(s.machineArgs, fit, failed))
        return failure(FailureLine(failed)).dump();
    PageFindings findings;
    CheckFit(s.design, fit, findings.Sink());
    const ordered_json found = findings.Json();
    return ordered_json{
        {"ok", true}, {"findings", found}, {"summary", findings.Summary(DisplayPath(s.file))}}
        .dump();
}

std::string DrawFabricPreview(int width) {
    PageSession& s = Session();
    if (!s.hasDesign)
        return failure("no design is open").dump();
    FabricPreview preview;
    Failure failed;
    if (!PrepareFabric(s.machineArgs, 0, preview.count, preview, failed))
        return failure(FailureLine(failed)).dump();
    RenderOptions options;
    options.width = width;
    options.title = s.file;
    std::ostream nowhere(nullptr);
    std::string error;
    if (!RenderFabric(recordPicture, s.design, preview, options, PictureFormat::Png, nowhere,
                      error))
        return failure(error).dump();
    return ordered_json{{"ok", true},
                        {"width", g_fabricLayout.width},
                        {"height", g_fabricLayout.height},
                        {"texts", s.picture->Texts()}}
        .dump();
}
