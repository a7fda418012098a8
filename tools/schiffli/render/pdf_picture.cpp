#include "tools/schiffli/render/pdf_picture.h"

#include "tools/schiffli/render/pdf_canvas.h"
#include "tools/schiffli/render/render_caption.h"

bool RenderPdf(const RenderLayout& l, const std::string& title, std::ostream& out,
               std::string& error, const std::function<void(Canvas&)>& draw) {
    PdfCanvas canvas(out, l.width, l.height, ValidUtf8(title));
    draw(canvas);
    return canvas.Finish(error);
}
