#ifndef SCHIFFLI_FUZZ_MACHINE_FILE_H
#define SCHIFFLI_FUZZ_MACHINE_FILE_H

#include "schiffli/core/saurer_file.h"

#include <cstddef>
#include <cstdint>

// The checks shared by the machine formats, for the extension ext ("t15").

// Saves every sample design as a seed.
void WriteMachineSeeds(const char* ext);

// Reads the input as a machine file with a copy of converter. Properties: the
// result says whether stitches came; what was read saves; after one save and
// read the stitches keep their points and types, and one more round leaves
// the list as it is.
void CheckMachineFile(const CSaurerFile& converter, const char* ext, const std::uint8_t* data,
                      std::size_t size);

#endif
