#ifndef SCHIFFLI_TOOLS_RENDER_H
#define SCHIFFLI_TOOLS_RENDER_H

#include "tools/schiffli/formats/design.h"
#include "tools/schiffli/render/picture_format.h"
#include "tools/schiffli/render/render_options.h"

#include <iosfwd>
#include <string>

// Draws the design as a picture into out. On failure error holds the cause;
// what reached out by then is not a picture and must be thrown away.
bool RenderDesign(const Design& design, const RenderOptions& options, PictureFormat format,
                  std::ostream& out, std::string& error);

using RenderDesignFunction = decltype(&RenderDesign);

#endif
