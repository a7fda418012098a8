#ifndef SCHIFFLI_TOOLS_RENDER_RENDERER_MODULE_H
#define SCHIFFLI_TOOLS_RENDER_RENDERER_MODULE_H

#include "tools/schiffli/render/render.h"

#include <string>

// The renderer, with cairo and every library cairo pulls in, is a module of
// its own that only a command drawing a picture loads: loading them costs
// every other command more than its own work on a small file.

// The module's one entry, returning its RenderDesign.
#define SCHIFFLI_RENDERER_ENTRY schiffli_renderer

// RenderDesign from the module beside the executable (or where it is
// installed), or null with the cause in error.
RenderDesignFunction LoadRenderer(std::string& error);

#endif
