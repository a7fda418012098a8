#include "python/src/bindings.h"
#include "python/src/failure.h"
#include "python/src/machine_args.h"
#include "tools/schiffli/examine/check_file.h"
#include "tools/schiffli/examine/finding_report.h"
#include "tools/schiffli/formats/design_format.h"
#include "tools/schiffli/formats/file_kind.h"
#include "tools/schiffli/machine/fit_check.h"
#include "tools/schiffli/machine/needle_formats.h"
#include "tools/schiffli/platform_files.h"

#include <pybind11/stl.h>
#include <pybind11/stl/filesystem.h>

#include <vector>

namespace py = pybind11;
namespace fs = std::filesystem;

namespace {

// What the command's check finds, the file's own findings, then, when the
// machine is given, how the design fits it, and its floats when the machine
// or a float limit (in mm, 0 for none) is given. A file the check cannot
// take fails as the command fails.
std::vector<Finding> findings(const fs::path& path, const MachineArgs& machine,
                              double floatLimitMm) {
    std::vector<Finding> found;
    const FindingSink keep = [&found](const Finding& f) { found.push_back(f); };
    const FileKind kind = FileKindOf(path);
    const NeedleFormat* needles = kind.needles;
    const DesignFormat* format = needles ? nullptr : kind.design;
    if (!needles && !format)
        ThrowPathFailure(path, UnknownFormatCause(path, kind));
    const bool fits = machine.Given() || floatLimitMm > 0;
    if (needles && fits)
        ThrowUsageFailure(std::string(machine.Given() ? "a machine checks how a design fits"
                                                      : "a float limit measures its floats") +
                          ", and " + DisplayPath(path) + " holds no design");
    MachineFit fit;
    fit.machine = machine.Given();
    if (floatLimitMm > 0)
        fit.floatLimit = floatLimitMm / kMillimetresPerUnit;
    Failure failure;
    std::string bytes, cause;
    bool prepared = true, read = false;
    {
        py::gil_scoped_release unlocked;
        prepared = !fits || PrepareFit(machine, fit, failure);
        read = prepared && ReadWholeFile(path, bytes, cause);
        if (read && needles)
            needles->check(bytes, keep);
        else if (read)
            CheckFile(*format, path, bytes, keep);
        if (read && format && fits)
            ReportFit(path, fit, keep);
    }
    if (!prepared)
        ThrowFailure(std::move(failure));
    if (!read)
        ThrowPathFailure(path, cause);
    return found;
}

py::list check(const fs::path& path, const std::string& profile, const std::string& needles,
               const std::string& repeat, double floatLimitMm) {
    py::list out;
    for (const Finding& f : findings(path, MachineArgsOf(profile, needles, repeat), floatLimitMm))
        out.append(py::make_tuple(LevelName(f.level),
                                  f.offset == kWholeDesign ? py::object(py::none())
                                                           : py::object(py::int_(f.offset)),
                                  FileSystemText(f.message)));
    return out;
}

} // namespace

void BindExamineFiles(py::module_& m) {
    m.def("check", &check, py::arg("path"), py::arg("machine"), py::arg("needles"),
          py::arg("repeat"), py::arg("float_limit"),
          "[(level, offset or None, message), ...]: what the command's check finds; a "
          "float_limit of 0 is none given.");
}
