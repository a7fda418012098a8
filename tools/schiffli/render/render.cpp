#include "tools/schiffli/render/render.h"

#include "tools/schiffli/render/cairo_render.h"
#include "tools/schiffli/render/pdf_picture.h"
#include "tools/schiffli/render/render_caption.h"
#include "tools/schiffli/render/render_draw.h"
#include "tools/schiffli/render/render_footer.h"
#include "tools/schiffli/render/render_layout.h"
#include "tools/schiffli/render/svg_canvas.h"

#include <ostream>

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
    } else if (!(format == PictureFormat::Pdf ? RenderPdf(layout, title, out, error, draw)
                                              : RenderPng(layout, out, error, draw))) {
        return false;
    }
    out.flush();
    if (!out) {
        error = "cannot write the picture";
        return false;
    }
    return true;
}
