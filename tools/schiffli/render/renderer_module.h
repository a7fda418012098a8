#ifndef SCHIFFLI_TOOLS_RENDER_RENDERER_MODULE_H
#define SCHIFFLI_TOOLS_RENDER_RENDERER_MODULE_H

#include "tools/schiffli/render/render.h"

#include <string>

// The renderer, with cairo and every library cairo pulls in, is a module of
// its own that only a command drawing a picture loads: loading them costs
// every other command more than its own work on a small file. The command
// carries its own C++ runtime, which starts faster than a shared one, and the
// module has another: so the whole `render` command line runs in the module,
// and only the arguments and the exit code cross.

// What the drawing gives: a design's picture, and a picture drawn by the
// caller (several copies of a design on the fabric).
struct Renderer {
    RenderDesignFunction design = nullptr;
    RenderPictureFunction picture = nullptr;
};

// The module's one entry: runs a command line as RunCommandLine does.
#define SCHIFFLI_RENDERER_ENTRY schiffli_renderer

// Runs the command line in the module beside the executable (or where it is
// installed) and true with its exit code in code; false, having run nothing,
// when the module cannot be loaded. Where the drawing is linked in (the
// module itself, the Windows build without cairo) there is none to load.
bool RunInRenderer(int argc, char** argv, int& code);

// The drawing, both functions null with the cause in error where it is not
// linked in: the command line runs here only when the module failed to load.
Renderer LoadRenderer(std::string& error);

#endif
