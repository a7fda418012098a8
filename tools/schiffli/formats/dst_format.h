#ifndef SCHIFFLI_TOOLS_DST_FORMAT_H
#define SCHIFFLI_TOOLS_DST_FORMAT_H

#include "tools/schiffli/formats/design.h"
#include "tools/schiffli/formats/design_format.h"
#include "tools/schiffli/formats/design_options.h"

#include <filesystem>
#include <string>

// DST as one of the tool's design formats. A saved file is labelled with the
// file's base name.
bool LoadDstDesign(const std::filesystem::path& path, const DesignOptions& options, Design& design,
                   Failure& failure);
bool LoadDstBytes(const std::filesystem::path& path, const DesignOptions& options,
                  const std::string& bytes, Design& design, Failure& failure);
bool SaveDstDesign(const std::filesystem::path& path, const DesignOptions& options,
                   const Design& design, Failure& failure);
// The save's first step, the built file decoded as the load decodes it.
std::optional<BuiltFile> BuildDstFile(const std::filesystem::path& path,
                                      const DesignOptions& options, const Design& design,
                                      Failure& failure);

#endif
