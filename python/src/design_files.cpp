#include "python/src/bindings.h"
#include "python/src/call_settings.h"
#include "python/src/failure.h"
#include "python/src/stitch_list.h"
#include "tools/schiffli/convert/conversion.h"
#include "tools/schiffli/formats/design_io.h"
#include "tools/schiffli/platform_files.h"

#include <pybind11/stl.h>
#include <pybind11/stl/filesystem.h>

namespace py = pybind11;
namespace fs = std::filesystem;

namespace {

// The stitches are read into a list of their own and moved under shared
// ownership after: with the shared block taken first, the list lands
// elsewhere in memory, and a million-stitch PAT read took a third longer.
// With them the damage of a file that read only in part, (message, cause,
// offset), or None; under strict that damage is the failure.
py::tuple readDesign(const fs::path& path, bool strict, const py::kwargs& settings) {
    CallSettings call(settings);
    Design design;
    InputDamage damage;
    DesignError error;
    bool read = false;
    {
        py::gil_scoped_release unlocked;
        read = LoadDesignChecked(path, call.Options(), design, damage, error);
    }
    if (!read)
        ThrowDesignFailure(path, error);
    py::object found = py::none();
    if (damage.problems) {
        const std::string cause = DamageText(path, damage);
        if (strict)
            throw Failure(Failure::Kind::File, DisplayPath(path), path, cause, damage.first.offset);
        found = py::make_tuple(FileSystemText(DisplayPath(path) + ": " + cause),
                               FileSystemText(cause), damage.first.offset);
    }
    return py::make_tuple(std::make_shared<Design>(std::move(design)), found);
}

// The design is held for the whole save, whatever other threads do to the
// Python object meanwhile. Gives what the file's format changed, one line
// per kind, as the command warns of it; none without verify.
std::vector<std::string> writeDesign(const SharedDesign& design, const fs::path& path, bool verify,
                                     bool strict, const py::kwargs& settings) {
    CallSettings call(settings);
    std::vector<std::string> changes;
    std::string error;
    bool saved = false;
    {
        py::gil_scoped_release unlocked;
        saved = verify ? WriteDesignChecked(path, call.Options(), *design, strict, changes, error)
                       : SaveDesign(path, call.Options(), *design, error);
    }
    if (saved)
        return changes;
    const std::string shown = DisplayPath(path) + ": ";
    std::string cause = error.rfind(shown, 0) == 0 ? error.substr(shown.size()) : error;
    for (std::size_t i = 0; i < changes.size(); ++i)
        cause += (i ? "; " : " (") + changes[i];
    if (!changes.empty())
        cause += ")";
    ThrowPathFailure(path, cause);
}

} // namespace

void BindDesignFiles(py::module_& m) {
    m.def("read", &readDesign, py::arg("path"), py::arg("strict"),
          "Reads a design file by its extension: (stitches, damage or None).");
    m.def("write", &writeDesign, py::arg("stitches"), py::arg("path"), py::arg("verify"),
          py::arg("strict"),
          "Writes a design file by its extension, replacing it only when complete; gives what "
          "its format changed.");
}
