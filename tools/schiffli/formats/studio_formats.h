#ifndef SCHIFFLI_TOOLS_STUDIO_FORMATS_H
#define SCHIFFLI_TOOLS_STUDIO_FORMATS_H

#include "tools/schiffli/formats/design.h"
#include "tools/schiffli/formats/design_format.h"
#include "tools/schiffli/formats/design_options.h"

#include <filesystem>
#include <string>

// EXP, JEF and PES as the tool's design formats: the files that punching
// studios send besides DST. EXP and JEF are written too; a long stitch
// travels by jumps unless the options split it, as in DST.
bool LoadExpDesign(const std::filesystem::path& path, const DesignOptions& options, Design& design,
                   std::string& error);
bool SaveExpDesign(const std::filesystem::path& path, const DesignOptions& options,
                   const Design& design, std::string& error);
bool SaveExpBuilt(const std::filesystem::path& path, const DesignOptions& options,
                  const Design& design, const BuiltFileUse& finish, std::string& error);

bool LoadJefDesign(const std::filesystem::path& path, const DesignOptions& options, Design& design,
                   std::string& error);
bool SaveJefDesign(const std::filesystem::path& path, const DesignOptions& options,
                   const Design& design, std::string& error);
bool SaveJefBuilt(const std::filesystem::path& path, const DesignOptions& options,
                  const Design& design, const BuiltFileUse& finish, std::string& error);

bool LoadPesDesign(const std::filesystem::path& path, const DesignOptions& options, Design& design,
                   std::string& error);
// Refused: the tool reads PES but does not write it.
bool SavePesDesign(const std::filesystem::path& path, const DesignOptions& options,
                   const Design& design, std::string& error);

#endif
