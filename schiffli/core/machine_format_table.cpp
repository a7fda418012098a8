#include "schiffli/core/machine_format_table.h"

#include "schiffli/pat/pat_reader.h"
#include "schiffli/pat/pat_writer.h"
#include "schiffli/t15/t15_reader.h"
#include "schiffli/t15/t15_writer.h"

namespace {

using State = MachineFormatState;
using Stitches = TevXArray<TevStitch>;

const MachineFormat kMachineFormats[] = {
    {L"pat", false,
     [](ByteSink& out, const Stitches& stitches, const State&) { EncodePat(out, stitches); },
     [](const unsigned char* data, std::size_t size, Stitches& stitches, const State& state,
        DecodeFailure& failure) {
         return DecodePat(data, size, stitches, state.patBorerParam, failure);
     }},
    {L"t15", true,
     [](ByteSink& out, const Stitches& stitches, const State& state) {
         EncodeT15(out, stitches, state.settings, state.longStitch);
     },
     [](const unsigned char* data, std::size_t size, Stitches& stitches, const State& state,
        DecodeFailure& failure) {
         return DecodeT15(data, size, stitches, state.settings, failure);
     }},
};

} // namespace

const unsigned char kFirstPatBorerParam = kPatDefaultBorerParam;

const MachineFormat* FindMachineFormat(const std::wstring& extension) {
    for (const MachineFormat& format : kMachineFormats)
        if (extension == format.extension)
            return &format;
    return nullptr;
}
