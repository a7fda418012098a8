// The renderer module's one exported symbol.
#include "tools/schiffli/render/renderer_module.h"

extern "C" __attribute__((visibility("default"))) const Renderer* SCHIFFLI_RENDERER_ENTRY() {
    static const Renderer renderer{&RenderDesign, &RenderPicture};
    return &renderer;
}
