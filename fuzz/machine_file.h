#ifndef SCHIFFLI_FUZZ_MACHINE_FILE_H
#define SCHIFFLI_FUZZ_MACHINE_FILE_H

#include "schiffli/core/saurer_file.h"

#include <cstddef>
#include <cstdint>

// What the machine-format harnesses share, for the extension ext ("t15").

using Stitches = TevXArray<TevStitch>;

// Saves every sample design as a seed.
void WriteMachineSeeds(const char* ext);

// The input as a machine file, read with the converter. Property: the result
// says whether stitches came.
Stitches ReadInput(CSaurerFile& converter, const char* ext, const std::uint8_t* data,
                   std::size_t size);

// Saves the list and reads it back. Properties: the list saves, the file
// reads, and a converter that has just read or written saves the same bytes
// as a fresh copy of prototype.
Stitches SaveAndReadBack(const CSaurerFile& prototype, CSaurerFile& converter, const char* ext,
                         Stitches& list);

// Same points and stitch types, colours and records aside.
bool SamePath(const Stitches& a, const Stitches& b);

#endif
