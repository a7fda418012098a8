#include "tools/schiffli/render/cairo_render.h"

#include "tools/schiffli/render/cairo_canvas.h"
#include "tools/schiffli/render/png_encoder.h"
#include "tools/schiffli/render/render_caption.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <memory>
#include <ostream>

namespace {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

cairo_status_t WriteToStream(void* closure, const unsigned char* data, unsigned int length) {
    auto& out = *static_cast<std::ostream*>(closure);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(length));
    return out ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

bool Failed(cairo_status_t status, std::string& error) {
    if (status == CAIRO_STATUS_SUCCESS)
        return false;
    error = std::string("cannot draw the picture: ") + cairo_status_to_string(status);
    return true;
}

// A PDF page streams into out as it is finished; the image is encoded once
// it is complete.
Surface CreateSurface(PictureFormat format, const RenderLayout& l, std::ostream& out) {
    if (format == PictureFormat::Pdf)
        return Surface(cairo_pdf_surface_create_for_stream(WriteToStream, &out, l.width, l.height),
                       cairo_surface_destroy);
    return Surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, l.width, l.height),
                   cairo_surface_destroy);
}

} // namespace

bool RenderWithCairo(const RenderLayout& l, const std::string& title, PictureFormat format,
                     std::ostream& out, std::string& error,
                     const std::function<void(Canvas&)>& draw) {
    Surface surface = CreateSurface(format, l, out);
    if (Failed(cairo_surface_status(surface.get()), error))
        return false;
    if (format == PictureFormat::Pdf && !title.empty())
        cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE,
                                       ValidUtf8(title).c_str());
    {
        Context cr(cairo_create(surface.get()), cairo_destroy);
        CairoCanvas canvas(cr.get(), format == PictureFormat::Png);
        draw(canvas);
        if (Failed(cairo_status(cr.get()), error))
            return false;
    }
    if (format == PictureFormat::Png) {
        cairo_surface_flush(surface.get());
        return EncodePng(cairo_image_surface_get_data(surface.get()), l.width, l.height,
                         cairo_image_surface_get_stride(surface.get()), out, error);
    }
    cairo_surface_finish(surface.get());
    return !Failed(cairo_surface_status(surface.get()), error);
}
