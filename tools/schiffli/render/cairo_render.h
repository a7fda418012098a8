#ifndef SCHIFFLI_TOOLS_RENDER_CAIRO_RENDER_H
#define SCHIFFLI_TOOLS_RENDER_CAIRO_RENDER_H

#include "tools/schiffli/render/render_canvas.h"
#include "tools/schiffli/render/render_layout.h"

#include <functional>
#include <iosfwd>
#include <string>

// A PNG picture, which draw draws on a cairo canvas, into out; false with
// the cause in error when cairo fails, or when this build has no cairo.
bool RenderPng(const RenderLayout& l, std::ostream& out, std::string& error,
               const std::function<void(Canvas&)>& draw);

#endif
