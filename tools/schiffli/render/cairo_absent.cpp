// The build without cairo (Windows), which draws SVG only; the command
// refuses a PNG or PDF picture before it reads the design (UndrawnPictureCause).
#include "tools/schiffli/render/cairo_render.h"

#include "tools/schiffli/formats/picture_format.h"
#include "tools/schiffli/render/pdf_picture.h"

bool RenderPng(const RenderLayout&, std::ostream&, std::string& error,
               const std::function<void(Canvas&)>&) {
    error = UndrawnPictureCause(PictureFormat::Png);
    return false;
}

bool RenderPdf(const RenderLayout&, const std::string&, std::ostream&, std::string& error,
               const std::function<void(Canvas&)>&) {
    error = UndrawnPictureCause(PictureFormat::Pdf);
    return false;
}
