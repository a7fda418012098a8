#include "fuzz/pair_format_fuzz.h"
#include "fuzz/sample_designs.h"
#include "schiffli/jef/jef_layout.h"
#include "schiffli/jef/jef_reader.h"
#include "schiffli/jef/jef_writer.h"
#include "tools/schiffli/examine/studio_examine.h"

// Any bytes as a JEF file: PairFormatFuzz, a written file noted at most for
// a design too large for every hoop.

namespace {

const PairFormatFuzz kJef = {DecodeJef, EncodeJef, CheckJefFile, [](const Finding& f) {
                                 return f.offset == kJefHoopAt && f.level == FindingLevel::kNote;
                             }};

} // namespace

void WriteSeeds() {
    for (const auto& [name, design] : SampleDesigns())
        SaveSeed(name + ".jef", EncodeJef(design));
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return kJef.Run(data, size);
}
