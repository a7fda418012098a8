// The build without cairo (Windows), which draws SVG and PDF; the command
// refuses a PNG picture before it reads the design (UndrawnPictureCause).
#include "tools/schiffli/render/cairo_render.h"

#include "tools/schiffli/formats/picture_format.h"
#include "tools/schiffli/render/pdf_text_outline.h"

bool RenderPng(const RenderLayout&, std::ostream&, std::string& error,
               const std::function<void(Canvas&)>&) {
    error = UndrawnPictureCause(PictureFormat::Png);
    return false;
}

bool AppendTextOutline(std::string&, double, double, double, const std::string&) {
    return false;
}
