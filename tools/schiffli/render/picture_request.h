#ifndef SCHIFFLI_TOOLS_RENDER_PICTURE_REQUEST_H
#define SCHIFFLI_TOOLS_RENDER_PICTURE_REQUEST_H

#include "tools/schiffli/render/render_options.h"

#include <filesystem>
#include <string>

// A picture as a caller asks for it, before it is checked.
struct PictureRequest {
    int width = RenderOptions().width;
    bool showJumps = true;
    double floatLimitMm = kDefaultFloatLimit * kMillimetresPerUnit;
    std::string colors;     // "#RRGGBB,,#RRGGBB": an empty entry keeps that colour
    std::string background; // "#RRGGBB" or "none"; empty for white
    std::string title;
};

// The options it makes; false with error naming the option that is wrong.
bool MakeRenderOptions(const PictureRequest& request, RenderOptions& options, std::string& error);

// Why a path names no picture format: "unknown extension .x (known: png, svg, pdf)".
std::string UnknownPictureCause(const std::filesystem::path& path);

#endif
