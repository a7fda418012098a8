#ifndef SCHIFFLI_TOOLS_RENDER_FOOTER_H
#define SCHIFFLI_TOOLS_RENDER_FOOTER_H

#include "tools/schiffli/model/needle_figures.h"
#include "tools/schiffli/render/render_canvas.h"
#include "tools/schiffli/render/render_layout.h"
#include "tools/schiffli/render/render_options.h"

// The colours the legend lists: those with a stitch.
int LegendEntries(const NeedleFigures& figures);

// Under the design: the scale bar, the caption, and the legend, one swatch
// per colour with its number and its stitches.
void DrawFooter(Canvas& canvas, const NeedleFigures& figures, const RenderLayout& layout,
                const RenderOptions& options);

#endif
