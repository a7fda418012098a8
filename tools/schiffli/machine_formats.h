#ifndef SCHIFFLI_TOOLS_MACHINE_FORMATS_H
#define SCHIFFLI_TOOLS_MACHINE_FORMATS_H

#include "tools/schiffli/design_io.h"

// T15 and PAT through the library's converter, which picks the format by the
// extension itself.
bool LoadMachineDesign(const std::filesystem::path& path, const DesignOptions& options,
                       Design& design, std::string& error);
bool SaveMachineDesign(const std::filesystem::path& path, const DesignOptions& options,
                       const Design& design, std::string& error);

#endif
