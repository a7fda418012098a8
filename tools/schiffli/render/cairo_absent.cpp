// The build without cairo (Windows), which draws SVG only; the command
// refuses a PNG or PDF picture before it reads the design (UndrawnPictureCause).
#include "tools/schiffli/render/cairo_render.h"

bool RenderWithCairo(const RenderLayout&, const std::string&, PictureFormat format, std::ostream&,
                     std::string& error, const std::function<void(Canvas&)>&) {
    error = UndrawnPictureCause(format);
    return false;
}
