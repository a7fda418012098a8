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

// CheckSave, then reads the file back. Property: it reads.
Stitches SaveAndReadBack(const CSaurerFile& prototype, CSaurerFile& converter, const char* ext,
                         Stitches& list);

// The start of the input as a design of up to 64 stitches, 8 bytes each:
// type, colour, x and y (16 bits each, big-endian), record code and the
// record's first value. A host may hand the writer any such list.
Stitches DesignFromBytes(const std::uint8_t* data, std::size_t size);

// Saves the list. Properties: it saves, and a converter that has just read or
// written saves the same bytes as a fresh copy of prototype. Returns the
// path of the saved file.
std::wstring CheckSave(const CSaurerFile& prototype, CSaurerFile& converter, const char* ext,
                       Stitches& list);

// Same points and stitch types, colours and records aside.
bool SamePath(const Stitches& a, const Stitches& b);

#endif
