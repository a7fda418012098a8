#ifndef SCHIFFLI_TOOLS_PICTURE_FORMAT_H
#define SCHIFFLI_TOOLS_PICTURE_FORMAT_H

#include <filesystem>
#include <string>
#include <vector>

enum class PictureFormat { Png, Svg, Pdf };

// One kind of picture `render` writes. The command's help, the shell's
// completion and the messages that list the kinds all read this table.
struct PictureKind {
    const char* extension; // lower case, without the dot
    const char* name;      // as shown to people: "PNG"
    PictureFormat format;
    bool drawnWithCairo; // so not in the Windows build
};

// Every kind, in the order that messages list them.
const std::vector<PictureKind>& PictureKinds();

// "png, svg, pdf"; with dot ".", ".png, .svg, .pdf".
std::string PictureExtensionList(const char* dot = "");
// "PNG, SVG or PDF".
std::string PictureNameList();

// Why this build cannot draw the format, or empty when it can: PNG and PDF
// are drawn with cairo, which the Windows build goes without.
std::string UndrawnPictureCause(PictureFormat format);

#endif
