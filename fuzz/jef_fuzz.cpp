#include "fuzz/fuzz_support.h"
#include "fuzz/sample_designs.h"
#include "schiffli/jef/jef_layout.h"
#include "schiffli/jef/jef_reader.h"
#include "schiffli/jef/jef_writer.h"
#include "tools/schiffli/examine/studio_examine.h"

// Any bytes as a JEF file, for the checker and the reader. Properties: a
// file the writer made has nothing for the checker to find, but a design
// too large for every hoop, and reads back;
// after one write and read, a further one changes nothing.

namespace {

TevXArray<TevStitch> decoded(const std::vector<unsigned char>& bytes) {
    TevXArray<TevStitch> design;
    std::string error;
    Require(DecodeJef(bytes.data(), bytes.size(), design, error), "a written file reads back");
    return design;
}

std::vector<unsigned char> encoded(const TevXArray<TevStitch>& design) {
    std::vector<unsigned char> bytes = EncodeJef(design);
    bool clean = true;
    // A design wider than every hoop is noted as such, and nothing else.
    CheckJefFile(std::string(bytes.begin(), bytes.end()), [&clean](const Finding& f) {
        clean = clean && f.offset == kJefHoopAt && f.level == FindingLevel::kNote;
    });
    Require(clean, "a written file is clean but for a hoop too small");
    return bytes;
}

} // namespace

void WriteSeeds() {
    for (const auto& [name, design] : SampleDesigns())
        SaveSeed(name + ".jef", EncodeJef(design));
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::uint64_t last = 0;
    CheckJefFile(std::string(data, data + size), [&last](const Finding& f) {
        Require(f.offset >= last, "findings come in the order of their offsets");
        last = f.offset;
    });
    TevXArray<TevStitch> first;
    std::string error;
    if (!DecodeJef(data, size, first, error)) {
        Require(!error.empty(), "a refused file says why");
        return 0;
    }
    const TevXArray<TevStitch> second = decoded(encoded(first));
    Require(decoded(encoded(second)) == second,
            "a design that came back from a write comes back the same");
    return 0;
}
