#include "fuzz/pair_format_fuzz.h"
#include "fuzz/sample_designs.h"
#include "schiffli/exp/exp_reader.h"
#include "schiffli/exp/exp_writer.h"
#include "tools/schiffli/examine/studio_examine.h"

// Any bytes as an EXP file: PairFormatFuzz, with no finding in a written file.

namespace {

const PairFormatFuzz kExp = {DecodeExp, EncodeExp, CheckExpFile,
                             [](const Finding&) { return false; }};

} // namespace

void WriteSeeds() {
    for (const auto& [name, design] : SampleDesigns())
        SaveSeed(name + ".exp", EncodeExp(design));
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return kExp.Run(data, size);
}
