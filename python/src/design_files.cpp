#include "python/src/bindings.h"
#include "python/src/call_settings.h"
#include "python/src/failure.h"
#include "python/src/stitch_list.h"
#include "tools/schiffli/convert/conversion.h"
#include "tools/schiffli/formats/design_io.h"
#include "tools/schiffli/formats/file_kind.h"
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
    Failure failure;
    bool read = false;
    {
        py::gil_scoped_release unlocked;
        read = LoadDesignChecked(path, call.Options(), design, damage, failure);
    }
    if (!read)
        ThrowFailure(std::move(failure));
    py::object found = py::none();
    if (damage.problems) {
        const std::string cause = DamageText(path, damage);
        if (strict) {
            Failure failure = Failure::Of(FailureKind::Damaged, cause);
            failure.path = path;
            throw RaisedFailure(std::move(failure), {}, damage.first.offset);
        }
        found = py::make_tuple(FileSystemText(DisplayPath(path) + ": " + cause),
                               FileSystemText(cause), damage.first.offset);
    }
    return py::make_tuple(std::make_shared<Design>(std::move(design)), found);
}

// The design is held for the whole save, whatever other threads do to the
// Python object meanwhile. Gives what the file's format changed, one line
// per kind, as the command warns of it; none without verify. split stitches
// a long stitch in parts where the format can, and is a ValueError where it
// cannot, before anything is written.
std::vector<std::string> writeDesign(const SharedDesign& design, const fs::path& path, bool verify,
                                     bool strict, bool split, const py::kwargs& settings) {
    const FileKind kind = FileKindOf(path);
    if (split && kind.design && !kind.design->splitsLongStitches)
        throw py::value_error("long_stitch=\"split\": " + LongStitchRefusal(kind.design->name));
    CallSettings call(settings);
    DesignOptions options = call.Options();
    options.splitLongStitches = split;
    std::vector<std::string> changes;
    Failure failure;
    bool saved = false;
    {
        py::gil_scoped_release unlocked;
        saved = verify ? WriteDesignChecked(path, options, *design, strict, changes, failure)
                       : SaveDesign(path, options, *design, failure);
    }
    if (saved)
        return changes;
    for (std::size_t i = 0; i < changes.size(); ++i)
        failure.text += (i ? "; " : " (") + changes[i];
    if (!changes.empty())
        failure.text += ")";
    failure.path = path;
    ThrowFailure(std::move(failure));
}

} // namespace

void BindDesignFiles(py::module_& m) {
    m.def("read", &readDesign, py::arg("path"), py::arg("strict"),
          "Reads a design file by its extension: (stitches, damage or None).");
    m.def("write", &writeDesign, py::arg("stitches"), py::arg("path"), py::arg("verify"),
          py::arg("strict"), py::arg("split"),
          "Writes a design file by its extension, replacing it only when complete; gives what "
          "its format changed.");
}
