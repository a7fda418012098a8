#ifndef SCHIFFLI_TOOLS_RENDER_PICTURE_FORMAT_H
#define SCHIFFLI_TOOLS_RENDER_PICTURE_FORMAT_H

#include <filesystem>
#include <optional>

enum class PictureFormat { Png, Svg, Pdf };

// By extension, case-insensitive: .png, .svg, .pdf.
std::optional<PictureFormat> PictureFormatFor(const std::filesystem::path& path);

#endif
