#include "python/src/bindings.h"
#include "python/src/failure.h"
#include "python/src/machine_args.h"
#include "python/src/stitch_list.h"
#include "tools/schiffli/formats/file_kind.h"
#include "tools/schiffli/machine/fabric_preview.h"
#include "tools/schiffli/platform_files.h"
#include "tools/schiffli/render/picture_request.h"
#include "tools/schiffli/render/render.h"

#include <pybind11/stl.h>
#include <pybind11/stl/filesystem.h>

#include <optional>
#include <sstream>

namespace py = pybind11;
namespace fs = std::filesystem;

namespace {

// What to draw: the design alone, or, given a machine, as the machine
// stitches it (a copy at each working needle of a window of the row).
struct Picture {
    RenderOptions options;
    std::optional<FabricPreview> fabric;

    bool Draw(const Design& design, PictureFormat format, std::ostream& out,
              std::string& error) const {
        return fabric ? RenderFabric(&RenderPicture, design, *fabric, options, format, out, error)
                      : RenderDesign(design, options, format, out, error);
    }
};

// The picture's options as the command checks them; the machine's texts
// empty when there is none.
struct PictureArgs {
    PictureRequest request;
    MachineArgs machine;
    std::uint32_t from = 0;
    std::uint32_t count = FabricPreview().count;
};

Picture pictureOf(const PictureArgs& args) {
    Picture picture;
    std::string error;
    if (!MakeRenderOptions(args.request, picture.options, error))
        ThrowUsageFailure(error);
    if (!args.machine.Given())
        return picture;
    Failure failure;
    bool prepared = false;
    picture.fabric.emplace();
    {
        py::gil_scoped_release unlocked;
        prepared = PrepareFabric(args.machine, args.from, args.count, *picture.fabric, failure);
    }
    if (!prepared)
        ThrowFailure(std::move(failure));
    return picture;
}

PictureArgs argsOf(int width, bool jumps, double floatLimitMm, const std::string& colors,
                   const std::string& background, const std::string& title,
                   const std::string& profile, const std::string& needles,
                   const std::string& repeat, std::uint32_t from, std::uint32_t count) {
    PictureArgs args;
    args.request.width = width;
    args.request.showJumps = jumps;
    args.request.floatLimitMm = floatLimitMm;
    args.request.colors = colors;
    args.request.background = background;
    args.request.title = title;
    args.machine = MachineArgsOf(profile, needles, repeat);
    args.from = from;
    args.count = count;
    return args;
}

// The picture as bytes, in the format named "png", "svg" or "pdf"; the name
// finds its format as an extension does.
py::bytes renderBytes(const SharedDesign& design, const std::string& formatName,
                      const PictureArgs& args) {
    const PictureKind* kind = FileKindOf("picture." + formatName).picture;
    if (!kind)
        ThrowUsageFailure("'" + formatName +
                          "' is no picture format (known: " + PictureExtensionList() + ")");
    const Picture picture = pictureOf(args);
    std::ostringstream out;
    std::string error;
    bool drawn = false;
    {
        py::gil_scoped_release unlocked;
        drawn = picture.Draw(*design, kind->format, out, error);
    }
    if (!drawn)
        ThrowFileFailure({}, error);
    return py::bytes(out.str());
}

// The picture written to path, in the format of its extension, replaced only
// when complete.
void renderFile(const SharedDesign& design, const fs::path& path, const PictureArgs& args) {
    const PictureKind* kind = FileKindOf(path).picture;
    if (!kind)
        ThrowPathFailure(path, UnknownPictureCause(path));
    const Picture picture = pictureOf(args);
    std::string error;
    bool written = false;
    {
        py::gil_scoped_release unlocked;
        const auto draw = [&](std::ostream& out, std::string& cause) {
            return picture.Draw(*design, kind->format, out, cause);
        };
        written = WriteFileAtomically(path, draw, error);
    }
    if (!written)
        ThrowPathFailure(path, error);
}

} // namespace

void BindRender(py::module_& m) {
    m.attr("MAX_FABRIC_COPIES") = kMaxFabricCopies;
    m.attr("FABRIC_COPIES") = FabricPreview().count;
    py::class_<PictureArgs>(m, "PictureArgs", "A picture's options, as render takes them.")
        .def(py::init(&argsOf), py::arg("width"), py::arg("jumps"), py::arg("float_limit"),
             py::arg("colors"), py::arg("background"), py::arg("title"), py::arg("machine"),
             py::arg("needles"), py::arg("repeat"), py::arg("from_needle"), py::arg("count"));
    m.def("render_bytes", &renderBytes, py::arg("stitches"), py::arg("format"), py::arg("args"),
          "The picture of the stitches as bytes.");
    m.def("render_file", &renderFile, py::arg("stitches"), py::arg("path"), py::arg("args"),
          "Writes the picture of the stitches to path.");
}
