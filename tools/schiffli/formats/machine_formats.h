#ifndef SCHIFFLI_TOOLS_MACHINE_FORMATS_H
#define SCHIFFLI_TOOLS_MACHINE_FORMATS_H

#include "tools/schiffli/formats/design.h"
#include "tools/schiffli/formats/design_format.h"
#include "tools/schiffli/formats/design_options.h"

#include <filesystem>
#include <string>

// T15 and PAT through the library's converter, which picks the format by the
// extension itself.
bool LoadMachineDesign(const std::filesystem::path& path, const DesignOptions& options,
                       Design& design, Failure& failure);
// The load from the file's bytes, read already.
bool LoadMachineBytes(const std::filesystem::path& path, const DesignOptions& options,
                      const std::string& bytes, Design& design, Failure& failure);
bool SaveMachineDesign(const std::filesystem::path& path, const DesignOptions& options,
                       const Design& design, Failure& failure);

// The save's first step, the built file read by the library's reader.
std::optional<BuiltFile> BuildMachineFile(const std::filesystem::path& path,
                                          const DesignOptions& options, const Design& design,
                                          Failure& failure);

// The settings file of the run (settings_location.h), read once, when first
// asked for; a missing one that is to be made is made then.
const T15Settings& RunT15Settings();

// The options' settings applied on top of their T15 settings or those of
// the run.
T15Settings T15SettingsOf(const DesignOptions& options);

// A converter with those settings. Each file gets a fresh one, since the
// library carries some reader state from one file to the next on the same
// converter.
CSaurerFile MakeConverter(const DesignOptions& options);

#endif
