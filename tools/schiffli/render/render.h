#ifndef SCHIFFLI_TOOLS_RENDER_H
#define SCHIFFLI_TOOLS_RENDER_H

#include "tools/schiffli/formats/design.h"
#include "tools/schiffli/formats/picture_format.h"
#include "tools/schiffli/render/render_canvas.h"
#include "tools/schiffli/render/render_layout.h"
#include "tools/schiffli/render/render_options.h"

#include <functional>
#include <iosfwd>
#include <string>

// Draws the design as a picture into out. On failure error holds the cause;
// what reached out by then is not a picture and must be thrown away.
bool RenderDesign(const Design& design, const RenderOptions& options, PictureFormat format,
                  std::ostream& out, std::string& error);

// A picture of the layout's size in the format, which draw draws on its
// canvas, into out; title names the document. For pictures made of more
// than one design's drawing; failures as RenderDesign's.
bool RenderPicture(const RenderLayout& layout, const std::string& title, PictureFormat format,
                   std::ostream& out, std::string& error, const std::function<void(Canvas&)>& draw);

using RenderDesignFunction = decltype(&RenderDesign);
using RenderPictureFunction = decltype(&RenderPicture);

#endif
