#ifndef SCHIFFLI_TOOLS_RENDER_RENDERER_MODULE_H
#define SCHIFFLI_TOOLS_RENDER_RENDERER_MODULE_H

#include "tools/schiffli/render/render.h"

#include <string>

// The renderer, with cairo and every library cairo pulls in, is a module of
// its own that only a command drawing a picture loads: loading them costs
// every other command more than its own work on a small file.

// What the module gives: a design's picture, and a picture drawn by the
// caller (several copies of a design on the fabric).
struct Renderer {
    RenderDesignFunction design = nullptr;
    RenderPictureFunction picture = nullptr;
};

// The module's one entry, returning its Renderer.
#define SCHIFFLI_RENDERER_ENTRY schiffli_renderer

// The module's functions, from the module beside the executable (or where it
// is installed); both null, with the cause in error, when it cannot be loaded.
// The Windows build, without cairo, has them linked in (renderer_linked.cpp).
Renderer LoadRenderer(std::string& error);

#endif
