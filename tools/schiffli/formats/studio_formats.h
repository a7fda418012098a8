#ifndef SCHIFFLI_TOOLS_STUDIO_FORMATS_H
#define SCHIFFLI_TOOLS_STUDIO_FORMATS_H

#include "schiffli/platform/failure.h"
#include "tools/schiffli/formats/design.h"
#include "tools/schiffli/formats/design_options.h"

#include <cstddef>
#include <filesystem>
#include <string>

// PES as the tool's codecs on bytes take it (EXP and JEF fit as they are):
// the stitch list of its PEC block.
bool DecodePesDesign(const unsigned char* data, std::size_t size, Design& design,
                     Failure& failure);
// Refused: the tool reads PES but does not write it.
bool SavePesDesign(const std::filesystem::path& path, const DesignOptions& options,
                   const Design& design, Failure& failure);

#endif
