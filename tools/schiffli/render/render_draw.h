#ifndef SCHIFFLI_TOOLS_RENDER_DRAW_H
#define SCHIFFLI_TOOLS_RENDER_DRAW_H

#include "tools/schiffli/formats/design.h"
#include "tools/schiffli/model/needle_figures.h"
#include "tools/schiffli/render/render_canvas.h"
#include "tools/schiffli/render/render_layout.h"
#include "tools/schiffli/render/render_options.h"

// Stops beyond this many are dots without their colour number.
constexpr int kMaxStopLabels = 50;

// How thick lines and how large labels are drawn, in picture units.
struct Pen {
    double lineWidth = 1;
    double fontSize = 10;
};

// The design's needle points at a placement: borer lines, thread, travel
// (unless options leave it out), holes, stops, and the marks of its start
// and end. figures are the design's, measured with the options' float
// limit. Paths stay short, so memory does not grow with the design. A caller
// may draw several copies, each at a placement of its own.
void DrawNeedlePoints(Canvas& canvas, const Design& design, const NeedleFigures& figures,
                      const Placement& placement, const Pen& pen, const RenderOptions& options);

// The whole picture: background, the design, and under it the scale bar,
// the caption and the colour legend with stitch counts.
// figures are the design's, measured with the options' float limit.
void DrawDesign(Canvas& canvas, const Design& design, const NeedleFigures& figures,
                const RenderLayout& layout, const RenderOptions& options);

#endif
