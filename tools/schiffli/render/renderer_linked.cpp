// Without cairo there is nothing heavy to load: the drawing is linked in.
#include "tools/schiffli/render/renderer_module.h"

Renderer LoadRenderer(std::string&) {
    return {&RenderDesign, &RenderPicture};
}
