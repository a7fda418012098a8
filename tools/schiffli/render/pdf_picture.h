#ifndef SCHIFFLI_TOOLS_RENDER_PDF_PICTURE_H
#define SCHIFFLI_TOOLS_RENDER_PDF_PICTURE_H

#include "tools/schiffli/render/render_canvas.h"
#include "tools/schiffli/render/render_layout.h"

#include <functional>
#include <iosfwd>
#include <string>

// A one-page PDF of the layout's size, which draw draws on, into out; title
// (any bytes) names the document. False with the cause in error when the
// page cannot be compressed, or when this build draws no PDF.
bool RenderPdf(const RenderLayout& l, const std::string& title, std::ostream& out,
               std::string& error, const std::function<void(Canvas&)>& draw);

#endif
