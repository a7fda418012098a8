// Where the drawing is linked in, the command line runs where it is.
#include "tools/schiffli/render/renderer_module.h"

bool RunInRenderer(int, char**, int&) {
    return false;
}

Renderer LoadRenderer(std::string&) {
    return {&RenderDesign, &RenderPicture};
}
