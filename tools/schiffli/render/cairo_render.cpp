/*
 * Draws a picture in memory and writes it as PNG: draw paints through a CairoCanvas onto an image
 * surface, whose pixels then go to EncodePng. Cairo's objects are released on every way out.
 */
#include "tools/schiffli/render/cairo_render.h"

#include "tools/schiffli/render/cairo_canvas.h"
#include "tools/schiffli/render/png_encoder.h"

#include <cairo.h>

#include <memory>
#include <ostream>

namespace {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

bool Failed(cairo_status_t status, std::string& error) {
    if (status == CAIRO_STATUS_SUCCESS)
        return false;
    error = std::string("cannot draw the picture: ") + cairo_status_to_string(status);
    return true;
}

} // namespace

bool RenderPng(const RenderLayout& l, std::ostream& out, std::string& error,
               const std::function<void(Canvas&)>& draw) {
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, l.width, l.height),
                    cairo_surface_destroy);
    // A failed create gives a surface in an error state, not null, so its status can be asked.
    if (Failed(cairo_surface_status(surface.get()), error))
        return false;
    {
        Context cr(cairo_create(surface.get()), cairo_destroy);
        CairoCanvas canvas(cr.get(), true);
        draw(canvas);
        // A context keeps its first error, so one check covers all of draw.
        if (Failed(cairo_status(cr.get()), error))
            return false;
    }
    // Cairo requires a flush before the pixels are read directly.
    cairo_surface_flush(surface.get());
    return EncodePng(cairo_image_surface_get_data(surface.get()), l.width, l.height,
                     cairo_image_surface_get_stride(surface.get()), out, error);
}
