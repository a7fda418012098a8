#include "tools/schiffli/render/render.h"

#include "tools/schiffli/render/cairo_canvas.h"
#include "tools/schiffli/render/png_encoder.h"
#include "tools/schiffli/render/render_caption.h"
#include "tools/schiffli/render/render_draw.h"
#include "tools/schiffli/render/render_footer.h"
#include "tools/schiffli/render/render_layout.h"
#include "tools/schiffli/render/svg_canvas.h"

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

} // namespace

bool RenderDesign(const Design& design, const RenderOptions& options, PictureFormat format,
                  std::ostream& out, std::string& error) {
    if (design.length() == 0) {
        error = "the design has no stitches to draw";
        return false;
    }
    const NeedleFigures figures = MeasureNeedlePoints(design, options.floatLimit);
    const RenderLayout layout = LayoutFor(BoundsOf(figures), options.width, LegendEntries(figures));
    return RenderPicture(layout, options.title, format, out, error, [&](Canvas& canvas) {
        DrawDesign(canvas, design, figures, layout, options);
    });
}

bool RenderPicture(const RenderLayout& layout, const std::string& title, PictureFormat format,
                   std::ostream& out, std::string& error,
                   const std::function<void(Canvas&)>& draw) {
    if (format == PictureFormat::Svg) {
        SvgCanvas canvas(out, layout.width, layout.height, ValidUtf8(title));
        draw(canvas);
        canvas.Finish();
    } else if (!RenderWithCairo(layout, title, format, out, error, draw)) {
        return false;
    }
    out.flush();
    if (!out) {
        error = "cannot write the picture";
        return false;
    }
    return true;
}
