// The renderer module's one exported symbol.
#include "tools/schiffli/render/renderer_module.h"

extern "C" __attribute__((visibility("default"))) RenderDesignFunction SCHIFFLI_RENDERER_ENTRY() {
    return &RenderDesign;
}
