#include "python/src/bindings.h"
#include "python/src/call_settings.h"
#include "python/src/failure.h"
#include "python/src/stitch_list.h"
#include "tools/schiffli/formats/design_io.h"

#include <pybind11/stl/filesystem.h>

namespace py = pybind11;
namespace fs = std::filesystem;

namespace {

// The stitches are read into a list of their own and moved under shared
// ownership after: with the shared block taken first, the list lands
// elsewhere in memory, and a million-stitch PAT read took a third longer.
SharedDesign readDesign(const fs::path& path, const py::kwargs& settings) {
    CallSettings call(settings);
    Design design;
    DesignError error;
    bool read = false;
    {
        py::gil_scoped_release unlocked;
        read = LoadDesign(path, call.Options(), design, error);
    }
    if (!read)
        ThrowDesignFailure(path, error);
    return std::make_shared<Design>(std::move(design));
}

// The design is held for the whole save, whatever other threads do to the
// Python object meanwhile.
void writeDesign(const SharedDesign& design, const fs::path& path, const py::kwargs& settings) {
    CallSettings call(settings);
    DesignError error;
    bool saved = false;
    {
        py::gil_scoped_release unlocked;
        saved = SaveDesign(path, call.Options(), *design, error);
    }
    if (!saved)
        ThrowDesignFailure(path, error);
}

} // namespace

void BindDesignFiles(py::module_& m) {
    m.def("read", &readDesign, py::arg("path"), "Reads a design file by its extension.");
    m.def("write", &writeDesign, py::arg("stitches"), py::arg("path"),
          "Writes a design file by its extension, replacing it only when complete.");
}
