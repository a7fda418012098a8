#ifndef SCHIFFLI_TOOLS_RENDER_PICTURE_FORMAT_H
#define SCHIFFLI_TOOLS_RENDER_PICTURE_FORMAT_H

#include <filesystem>
#include <optional>
#include <string>

enum class PictureFormat { Png, Svg, Pdf };

// By extension, case-insensitive: .png, .svg, .pdf.
std::optional<PictureFormat> PictureFormatFor(const std::filesystem::path& path);

// Why this build cannot draw the format, or empty when it can: PNG and PDF
// are drawn with cairo, which the Windows build goes without.
std::string UndrawnPictureCause(PictureFormat format);

#endif
