#include "tools/schiffli/render/render.h"

#include "tools/schiffli/render/render_caption.h"
#include "tools/schiffli/render/render_draw.h"
#include "tools/schiffli/render/render_layout.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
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

// Vector surfaces stream into out as they are drawn; the image surface is
// encoded once it is complete.
Surface CreateSurface(PictureFormat format, const RenderLayout& l, std::ostream& out) {
    switch (format) {
    case PictureFormat::Svg: {
        Surface s(cairo_svg_surface_create_for_stream(WriteToStream, &out, l.width, l.height),
                  cairo_surface_destroy);
        cairo_svg_surface_set_document_unit(s.get(), CAIRO_SVG_UNIT_PX);
        return s;
    }
    case PictureFormat::Pdf:
        return Surface(cairo_pdf_surface_create_for_stream(WriteToStream, &out, l.width, l.height),
                       cairo_surface_destroy);
    case PictureFormat::Png:
        break;
    }
    return Surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, l.width, l.height),
                   cairo_surface_destroy);
}

bool Failed(cairo_status_t status, std::string& error) {
    if (status == CAIRO_STATUS_SUCCESS)
        return false;
    error = std::string("cannot draw the picture: ") + cairo_status_to_string(status);
    return true;
}

} // namespace

bool RenderDesign(const TevXArray<TevStitch>& design, const RenderOptions& options,
                  PictureFormat format, std::ostream& out, std::string& error) {
    if (design.length() == 0) {
        error = "the design has no stitches to draw";
        return false;
    }
    const RenderLayout layout = LayoutFor(MeasureDesign(design), options.width);
    Surface surface = CreateSurface(format, layout, out);
    if (Failed(cairo_surface_status(surface.get()), error))
        return false;
    if (format == PictureFormat::Pdf && !options.title.empty())
        cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE,
                                       ValidUtf8(options.title).c_str());
    {
        Context cr(cairo_create(surface.get()), cairo_destroy);
        DrawDesign(cr.get(), design, layout, options);
        if (Failed(cairo_status(cr.get()), error))
            return false;
    }
    if (format == PictureFormat::Png &&
        Failed(cairo_surface_write_to_png_stream(surface.get(), WriteToStream, &out), error))
        return false;
    cairo_surface_finish(surface.get());
    if (Failed(cairo_surface_status(surface.get()), error))
        return false;
    out.flush();
    if (!out) {
        error = "cannot write the picture";
        return false;
    }
    return true;
}
