#ifndef SCHIFFLI_TOOLS_DESIGN_IO_H
#define SCHIFFLI_TOOLS_DESIGN_IO_H

#include "schiffli/platform/failure.h"
#include "tools/schiffli/formats/design.h"
#include "tools/schiffli/formats/design_format.h"
#include "tools/schiffli/formats/design_options.h"
#include "tools/schiffli/formats/file_kind.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

class TextSource;

// Load and save by extension. On failure nothing was created or changed, and
// failure names path. A design without stitches counts as a failure to read.
bool LoadDesign(const std::filesystem::path& path, const DesignOptions& options, Design& design,
                Failure& failure);
bool SaveDesign(const std::filesystem::path& path, const DesignOptions& options,
                const Design& design, Failure& failure);
// The same for a path whose kind is worked out already (FileKindOf).
bool LoadDesign(const FileKind& kind, const std::filesystem::path& path,
                const DesignOptions& options, Design& design, Failure& failure);
bool SaveDesign(const FileKind& kind, const std::filesystem::path& path,
                const DesignOptions& options, const Design& design, Failure& failure);

// The same with error as one line naming the file and the cause.
bool LoadDesign(const std::filesystem::path& path, const DesignOptions& options, Design& design,
                std::string& error);
bool SaveDesign(const std::filesystem::path& path, const DesignOptions& options,
                const Design& design, std::string& error);

// SaveDesign in two steps: the file built, then handed to finish, which
// commits it and may read it meanwhile as its format's load reads the file
// (a design without stitches a failure too). Where the format cannot build
// a file apart, the file is saved first and read from disk. finish is not
// called when the file could not be built.
using BuiltFileUse = std::function<bool(const BuiltFile& file)>;
bool SaveDesignBuilt(const FileKind& kind, const std::filesystem::path& path,
                     const DesignOptions& options, const Design& design, const BuiltFileUse& finish,
                     Failure& failure);

// Load in a format known already; failure does not name the file.
bool LoadDesignAs(const DesignFormat& format, const std::filesystem::path& path,
                  const DesignOptions& options, Design& design, Failure& failure);

// The same from the file's whole bytes, read already, for a format that has
// loadBytes; failure names the file as LoadDesign's does.
bool LoadDesignBytes(const DesignFormat& format, const std::filesystem::path& path,
                     const DesignOptions& options, const std::string& bytes, Design& design,
                     Failure& failure);

// The same from text in memory, for a format that has read; offset is where
// a failure was found.
bool ReadDesignAs(const DesignFormat& format, TextSource& text, Design& design, Failure& failure,
                  std::uint64_t& offset);

#endif
