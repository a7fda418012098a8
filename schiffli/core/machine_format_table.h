#ifndef SCHIFFLI_CORE_MACHINE_FORMAT_TABLE_H
#define SCHIFFLI_CORE_MACHINE_FORMAT_TABLE_H

#include "schiffli/codec/decode_failure.h"
#include "schiffli/codec/long_move.h"
#include "schiffli/host/tev_stitch.h"
#include "schiffli/host/tev_xarray.h"
#include "schiffli/t15/t15_settings.h"

#include <cstddef>
#include <string>

class ByteSink;

// What a converter lends a format's reader and writer: its settings, what
// a reader leaves for the next file the converter reads, and for a save
// what becomes of a long stitch where the format cuts it.
struct MachineFormatState {
    const T15Settings& settings;
    unsigned char& patBorerParam;
    LongStitch longStitch = LongStitch::Travel;
};

// A machine format the converter reads and writes, by the extension of the
// path without its dot, lower-cased.
struct MachineFormat {
    const wchar_t* extension;
    // Settings beyond what the format's files can hold are refused first.
    bool checksSettings;
    void (*encode)(ByteSink& out, const TevXArray<TevStitch>& stitches,
                   const MachineFormatState& state);
    int (*decode)(const unsigned char* data, std::size_t size, TevXArray<TevStitch>& stitches,
                  const MachineFormatState& state, DecodeFailure& failure);
};

// The borer parameter a converter's first PAT read starts from.
extern const unsigned char kFirstPatBorerParam;

// The format of the extension, or nullptr for none.
const MachineFormat* FindMachineFormat(const std::wstring& extension);

#endif
