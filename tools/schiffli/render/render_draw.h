#ifndef SCHIFFLI_TOOLS_RENDER_DRAW_H
#define SCHIFFLI_TOOLS_RENDER_DRAW_H

#include "schiffli/schiffli.h"
#include "tools/schiffli/render/render_layout.h"
#include "tools/schiffli/render/render_options.h"

#include <cairo.h>

// Colours that are not taken from the palette.
constexpr RenderColor kInkColor{0x33, 0x33, 0x33, 255};
constexpr RenderColor kJumpColor{0x9a, 0x9a, 0x9a, 255};
constexpr RenderColor kBorerColor{0xff, 0xbe, 0x00, 140};
constexpr RenderColor kHoleColor{0x5a, 0x3a, 0x00, 255};

// Draws the design onto any cairo surface of the layout's size. Stitches are
// streamed into bounded paths, so memory does not grow with the design.
void DrawDesign(cairo_t* cr, const TevXArray<TevStitch>& design, const RenderLayout& layout,
                const RenderOptions& options);

#endif
