#ifndef SCHIFFLI_TOOLS_RENDER_OPTIONS_H
#define SCHIFFLI_TOOLS_RENDER_OPTIONS_H

#include "tools/schiffli/model/needle_points.h"
#include "tools/schiffli/render/render_palette.h"

#include <string>

struct RenderOptions {
    int width = 1200; // pixels for PNG, points for SVG and PDF
    bool showJumps = true; // the travel lines
    double floatLimit = kDefaultFloatLimit; // design units
    Palette palette = DefaultPalette();
    RenderColor background{255, 255, 255, 255};
    std::string title; // leads the caption, usually the file name
};

#endif
