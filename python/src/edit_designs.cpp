#include "python/src/bindings.h"
#include "python/src/failure.h"
#include "python/src/stitch_list.h"
#include "tools/schiffli/edit/design_edit.h"

#include <pybind11/stl.h>

#include <cmath>
#include <optional>
#include <utility>

namespace py = pybind11;

namespace {

using Pair = std::optional<std::pair<double, double>>;

std::optional<PlanePoint> pointOf(const char* name, const Pair& pair) {
    if (!pair)
        return std::nullopt;
    if (!std::isfinite(pair->first) || !std::isfinite(pair->second))
        ThrowUsageFailure(std::string(name) + " must be two finite numbers");
    return PlanePoint{pair->first, pair->second};
}

DesignEdit editOf(const Pair& scale, const std::string& mirror, double rotate, const Pair& about,
                  const Pair& moveTo, const std::string& origin, const Pair& at) {
    DesignEdit edit;
    if (scale) {
        if (!(std::isfinite(scale->first) && scale->first > 0 && std::isfinite(scale->second) &&
              scale->second > 0))
            ThrowUsageFailure("a scale must be a finite number above 0");
        edit.scaleX = scale->first;
        edit.scaleY = scale->second;
    }
    if (!mirror.empty()) {
        if (mirror != "x" && mirror != "y")
            ThrowUsageFailure("mirror 'x' (left and right) or 'y' (top and bottom), not '" +
                              mirror + "'");
        edit.mirror = mirror == "x" ? MirrorAxis::X : MirrorAxis::Y;
    }
    if (!std::isfinite(rotate))
        ThrowUsageFailure("an angle must be a finite number of degrees");
    edit.rotateDegrees = rotate;
    const auto parsed = ParseOrigin(origin);
    if (!parsed)
        ThrowUsageFailure("origin 'first', 'centre' or 'corner', not '" + origin + "'");
    edit.origin = *parsed;
    edit.about = pointOf("about", about);
    edit.moveTo = pointOf("a move's target", moveTo);
    edit.mergeAt = pointOf("at", at);
    return edit;
}

// The edits of one call on a copy of the stitches, by the command's code.
SharedDesign editDesign(const SharedDesign& design, const Pair& scale, const std::string& mirror,
                        double rotate, const Pair& about, const Pair& moveTo,
                        const std::string& origin, const SharedDesign& merge, const Pair& at) {
    DesignEdit edit = editOf(scale, mirror, rotate, about, moveTo, origin, at);
    edit.merge = merge.get();
    auto edited = std::make_shared<Design>(*design);
    EditOutcome outcome;
    std::string error;
    bool done = false;
    {
        py::gil_scoped_release unlocked;
        done = ApplyEdit(*edited, edit, nullptr, outcome, error);
    }
    if (!done)
        ThrowUsageFailure(error);
    return edited;
}

} // namespace

void BindEditDesigns(py::module_& m) {
    m.def("edit", &editDesign, py::arg("stitches"), py::arg("scale") = py::none(),
          py::arg("mirror") = "", py::arg("rotate") = 0.0, py::arg("about") = py::none(),
          py::arg("move_to") = py::none(), py::arg("origin") = "first",
          py::arg("merge") = py::none(), py::arg("at") = py::none(),
          "The stitches edited as the edit command edits them, in its order.");
}
