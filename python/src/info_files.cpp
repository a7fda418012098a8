#include "python/src/bindings.h"
#include "python/src/call_settings.h"
#include "python/src/failure.h"
#include "python/src/machine_args.h"
#include "python/src/stitch_list.h"
#include "tools/schiffli/commands/float_limit_option.h"
#include "tools/schiffli/commands/needle_commands.h"
#include "tools/schiffli/examine/design_info.h"
#include "tools/schiffli/formats/design_io.h"
#include "tools/schiffli/formats/file_kind.h"
#include "tools/schiffli/machine/production_estimate.h"
#include "tools/schiffli/model/needle_points.h"
#include "tools/schiffli/platform_files.h"

#include <pybind11/stl/filesystem.h>

namespace py = pybind11;
namespace fs = std::filesystem;
using ordered_json = nlohmann::ordered_json;

namespace {

// The needle patterns at the profile's gauge; the working needles of a
// machine are about designs.
ordered_json needleInfo(const fs::path& path, const NeedleFormat& format,
                        const MachineArgs& machine) {
    if (!machine.needles.empty() || !machine.repeat.empty() || machine.workingNeedles)
        ThrowUsageFailure("needles, repeat and working_needles estimate a design's run, and " +
                          DisplayPath(path) + " holds no design");
    MachineProfile profile;
    NeedleData data;
    Failure failure;
    bool resolved = false, loaded = false;
    {
        py::gil_scoped_release unlocked;
        resolved = ResolveProfile(machine, profile, failure);
        loaded = resolved && format.load(path, data, failure);
    }
    if (!resolved)
        ThrowFailure(std::move(failure));
    if (!loaded)
        ThrowFailure(failure.For(path));
    return NeedleInfoJson(DisplayPath(path), format, data, profile.needleGaugeMm);
}

// The design's figures, and its run on the machine when one is given.
ordered_json designInfo(const fs::path& path, double floatLimit, const MachineArgs& machine,
                        const CallSettings& settings) {
    ProductionMachine production;
    Failure failure;
    Design design;
    Failure error;
    bool prepared = true, loaded = false;
    ordered_json out;
    {
        py::gil_scoped_release unlocked;
        prepared = !machine.Given() || PrepareProduction(machine, production, failure);
        loaded = prepared && LoadDesign(path, settings.Options(), design, error);
        const NeedleFigures figures =
            loaded ? MeasureNeedlePoints(design, floatLimit) : NeedleFigures();
        if (loaded)
            out = DesignFileInfoJson(DisplayPath(path), *FileKindOf(path).design, design, figures,
                                     floatLimit);
        if (loaded && machine.Given())
            out["production"] =
                ProductionJson(EstimateProduction(figures, floatLimit, production), production);
    }
    if (!prepared)
        ThrowFailure(std::move(failure));
    if (!loaded)
        ThrowFailure(std::move(error));
    return out;
}

// The JSON text of `info --json`, which the package reads into a dict.
std::string infoFile(const fs::path& path, double floatLimitMm, const std::string& profile,
                     const std::string& needles, const std::string& repeat,
                     std::uint32_t workingNeedles, const py::kwargs& settings) {
    const CallSettings call(settings);
    const MachineArgs machine = MachineArgsOf(profile, needles, repeat, workingNeedles);
    const double limit = FloatLimitUnits(floatLimitMm);
    if (const NeedleFormat* format = FileKindOf(path).needles)
        return needleInfo(path, *format, machine).dump();
    return designInfo(path, limit, machine, call).dump();
}

std::string infoDesign(const SharedDesign& design, double floatLimitMm) {
    const double limit = FloatLimitUnits(floatLimitMm);
    py::gil_scoped_release unlocked;
    return DesignInfoJson(*design, MeasureNeedlePoints(*design, limit), limit).dump();
}

} // namespace

void BindInfo(py::module_& m) {
    m.attr("DEFAULT_FLOAT_LIMIT_MM") = kDefaultFloatLimit * kMillimetresPerUnit;
    m.def("info_file", &infoFile, py::arg("path"), py::arg("float_limit"), py::arg("machine"),
          py::arg("needles"), py::arg("repeat"), py::arg("working_needles"),
          "The JSON text of `schiffli info FILE --json`.");
    m.def("info_design", &infoDesign, py::arg("stitches"), py::arg("float_limit"),
          "The JSON text of the design's figures in `schiffli info --json`.");
}
