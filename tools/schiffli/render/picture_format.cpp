#include "tools/schiffli/render/picture_format.h"

#include <algorithm>
#include <cctype>

std::optional<PictureFormat> PictureFormatFor(const std::filesystem::path& path) {
    std::string ext = path.extension().u8string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (ext == ".png")
        return PictureFormat::Png;
    if (ext == ".svg")
        return PictureFormat::Svg;
    if (ext == ".pdf")
        return PictureFormat::Pdf;
    return std::nullopt;
}

namespace {

#if defined(SCHIFFLI_SVG_ONLY)
constexpr bool kSvgOnly = true;
#else
constexpr bool kSvgOnly = false;
#endif

} // namespace

std::string UndrawnPictureCause(PictureFormat format) {
    if (!kSvgOnly || format == PictureFormat::Svg)
        return std::string();
    return std::string(format == PictureFormat::Png ? "PNG" : "PDF") +
           " pictures are not drawn on Windows; write SVG (.svg) instead";
}
