#include "tools/schiffli/render/pdf_text_outline.h"

#include "tools/schiffli/render/picture_number.h"

#include <cairo.h>

#include <memory>

namespace {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;
using Path = std::unique_ptr<cairo_path_t, decltype(&cairo_path_destroy)>;

void AppendPoint(std::string& ops, const cairo_path_data_t& point) {
    AppendHundredths(ops, point.point.x);
    ops += ' ';
    AppendHundredths(ops, point.point.y);
    ops += ' ';
}

} // namespace

// Outlines come from cairo's font, as a PNG shows the text, on a context
// that draws nowhere; one without bounds, as an image's would drop the
// glyphs beyond its edges.
bool AppendTextOutline(std::string& ops, double x, double y, double size, const std::string& text) {
    const Surface surface(cairo_recording_surface_create(CAIRO_CONTENT_ALPHA, nullptr),
                          cairo_surface_destroy);
    const Context cr(cairo_create(surface.get()), cairo_destroy);
    cairo_select_font_face(cr.get(), "sans-serif", CAIRO_FONT_SLANT_NORMAL,
                           CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr.get(), size);
    cairo_move_to(cr.get(), x, y);
    cairo_text_path(cr.get(), text.c_str());
    const Path path(cairo_copy_path(cr.get()), cairo_path_destroy);
    if (path->status != CAIRO_STATUS_SUCCESS)
        return false;
    std::string outline;
    bool drawn = false;
    for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
        const cairo_path_data_t* d = &path->data[i];
        switch (d->header.type) {
        case CAIRO_PATH_MOVE_TO:
            AppendPoint(outline, d[1]);
            outline += "m\n";
            break;
        case CAIRO_PATH_LINE_TO:
            AppendPoint(outline, d[1]);
            outline += "l\n";
            drawn = true;
            break;
        case CAIRO_PATH_CURVE_TO:
            for (int p = 1; p <= 3; ++p)
                AppendPoint(outline, d[p]);
            outline += "c\n";
            drawn = true;
            break;
        case CAIRO_PATH_CLOSE_PATH:
            outline += "h\n";
            break;
        }
    }
    if (drawn)
        ops += outline;
    return drawn;
}
