#ifndef SCHIFFLI_TOOLS_FILE_KIND_H
#define SCHIFFLI_TOOLS_FILE_KIND_H

#include "schiffli/platform/failure.h"
#include "tools/schiffli/formats/design_format.h"
#include "tools/schiffli/formats/needle_format.h"
#include "tools/schiffli/formats/picture_format.h"

#include <filesystem>
#include <string>

// What a path names by its extension, case-insensitive: a design, a needle
// file or a picture, each the row of its table; none of them when every
// row is null. Worked out once for a path and handed on.
struct FileKind {
    std::string extension; // lower case, without the dot: "t15"
    const DesignFormat* design = nullptr;
    const NeedleFormat* needles = nullptr;
    const PictureKind* picture = nullptr;
};

FileKind FileKindOf(const std::filesystem::path& path);

// Why a path of that kind names no design format: "unknown extension .x
// (known: ...)", a folder, or a needle file.
std::string UnknownFormatCause(const std::filesystem::path& path, const FileKind& kind);

// The kind's design format; when it has none, failure is of the path and
// tells why.
const DesignFormat* DesignFormatOf(const std::filesystem::path& path, const FileKind& kind,
                                   Failure& failure);

#endif
