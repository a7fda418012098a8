#include "python/src/bindings.h"
#include "python/src/failure.h"
#include "python/src/stitch_list.h"
#include "tools/schiffli/render/picture_request.h"
#include "tools/schiffli/render/render.h"
#include "tools/schiffli/platform_files.h"

#include <pybind11/stl/filesystem.h>

#include <sstream>

namespace py = pybind11;
namespace fs = std::filesystem;

namespace {

RenderOptions optionsOf(const PictureRequest& request) {
    RenderOptions options;
    std::string error;
    if (!MakeRenderOptions(request, options, error))
        ThrowUsageFailure(error);
    return options;
}

PictureRequest requestOf(int width, bool jumps, double floatLimitMm, const std::string& colors,
                         const std::string& background, const std::string& title) {
    PictureRequest request;
    request.width = width;
    request.showJumps = jumps;
    request.floatLimitMm = floatLimitMm;
    request.colors = colors;
    request.background = background;
    request.title = title;
    return request;
}

// The picture as bytes, in the format named "png", "svg" or "pdf".
py::bytes renderBytes(const SharedDesign& design, const std::string& formatName, int width,
                      bool jumps, double floatLimitMm, const std::string& colors,
                      const std::string& background, const std::string& title) {
    const RenderOptions options =
        optionsOf(requestOf(width, jumps, floatLimitMm, colors, background, title));
    const std::optional<PictureFormat> format = PictureFormatFor("picture." + formatName);
    if (!format)
        ThrowUsageFailure("'" + formatName + "' is no picture format (known: png, svg, pdf)");
    std::ostringstream out;
    std::string error;
    bool drawn = false;
    {
        py::gil_scoped_release unlocked;
        drawn = RenderDesign(*design, options, *format, out, error);
    }
    if (!drawn)
        ThrowFileFailure({}, error);
    return py::bytes(out.str());
}

// The picture written to path, in the format of its extension, replaced only
// when complete.
void renderFile(const SharedDesign& design, const fs::path& path, int width, bool jumps,
                double floatLimitMm, const std::string& colors, const std::string& background,
                const std::string& title) {
    const RenderOptions options =
        optionsOf(requestOf(width, jumps, floatLimitMm, colors, background, title));
    const std::optional<PictureFormat> format = PictureFormatFor(path);
    if (!format)
        ThrowPathFailure(path, UnknownPictureCause(path));
    std::string error;
    bool written = false;
    {
        py::gil_scoped_release unlocked;
        const auto draw = [&](std::ostream& out, std::string& cause) {
            return RenderDesign(*design, options, *format, out, cause);
        };
        written = WriteFileAtomically(path, draw, error);
    }
    if (!written)
        ThrowPathFailure(path, error);
}

} // namespace

void BindRender(py::module_& m) {
    m.def("render_bytes", &renderBytes, py::arg("stitches"), py::arg("format"), py::arg("width"),
          py::arg("jumps"), py::arg("float_limit"), py::arg("colors"), py::arg("background"),
          py::arg("title"), "The picture of the stitches as bytes.");
    m.def("render_file", &renderFile, py::arg("stitches"), py::arg("path"), py::arg("width"),
          py::arg("jumps"), py::arg("float_limit"), py::arg("colors"), py::arg("background"),
          py::arg("title"), "Writes the picture of the stitches to path.");
}
