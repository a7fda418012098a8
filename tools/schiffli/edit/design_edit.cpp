#include "tools/schiffli/edit/design_edit.h"

#include "tools/schiffli/edit/fit_repeat.h"
#include "tools/schiffli/edit/merge.h"
#include "tools/schiffli/edit/move_to.h"

namespace {

bool changesShape(const DesignEdit& e) {
    return e.fitWidth || e.scaleX != 1 || e.scaleY != 1 || e.mirror || e.rotateDegrees != 0;
}

// The mirror and the turn: sizes stay.
PlaneMap turnOf(const DesignEdit& e, PlanePoint pivot) {
    PlaneMap map;
    if (e.mirror)
        map = map.Then(PlaneMap::Mirroring(*e.mirror, pivot));
    if (e.rotateDegrees != 0)
        map = map.Then(PlaneMap::Rotation(e.rotateDegrees, pivot));
    return map;
}

bool reshape(Design& design, const DesignEdit& e, EditOutcome& outcome, std::string& error) {
    const PlanePoint pivot = e.about ? *e.about : BoxOf(design).Centre();
    const PlaneMap turn = turnOf(e, pivot);
    double sx = e.scaleX, sy = e.scaleY;
    if (e.fitWidth) {
        const std::optional<double> scale = FitScale(design, pivot, turn, *e.fitWidth);
        if (!scale) {
            error = "the design has no width to fit";
            return false;
        }
        sx = sy = outcome.scale = *scale;
    }
    return MapDesign(design, PlaneMap::Scaling(sx, sy, pivot).Then(turn), error);
}

} // namespace

bool ApplyEdit(Design& design, const DesignEdit& e, const StitchLimits* limits,
               EditOutcome& outcome, std::string& error) {
    outcome = EditOutcome();
    Design edited = design;
    if (edited.length() > 0 && changesShape(e) && !reshape(edited, e, outcome, error))
        return false;
    if (limits && changesShape(e))
        outcome.warnings = LengthChanges(design, edited, *limits);
    if (e.moveTo && !MoveDesignTo(edited, e.origin, *e.moveTo, error))
        return false;
    if (e.merge && !MergeDesign(edited, *e.merge, e.mergeAt, e.origin, error)) {
        error = "the merged design: " + error;
        return false;
    }
    if (e.colors)
        RenumberColors(edited, *e.colors);
    design = std::move(edited);
    return true;
}
