#include "tools/schiffli/render/picture_request.h"

#include "tools/schiffli/formats/picture_format.h"
#include "tools/schiffli/render/render_layout.h"

bool MakeRenderOptions(const PictureRequest& request, RenderOptions& options, std::string& error) {
    if (request.width < kMinPictureWidth || request.width > kMaxPictureWidth) {
        error = "--width: " + std::to_string(request.width) + " is not in " +
                std::to_string(kMinPictureWidth) + " to " + std::to_string(kMaxPictureWidth);
        return false;
    }
    options.width = request.width;
    options.showJumps = request.showJumps;
    options.floatLimit = request.floatLimitMm / kMillimetresPerUnit;
    options.title = request.title;
    if (!request.colors.empty() && !ApplyColorList(request.colors, options.palette, error)) {
        error = "--colors: " + error;
        return false;
    }
    if (!request.background.empty()) {
        const auto background = ParseBackground(request.background);
        if (!background) {
            error =
                "--background: '" + request.background + "' is not a colour (use #RRGGBB or none)";
            return false;
        }
        options.background = *background;
    }
    return true;
}

std::string UnknownPictureCause(const std::filesystem::path& path) {
    const std::string ext = path.extension().u8string();
    return (ext.empty() ? std::string("no extension") : "unknown extension " + ext) +
           " (known: " + PictureExtensionList() + ")";
}
