#include "fuzz/fuzz_support.h"
#include "fuzz/sample_designs.h"
#include "schiffli/exp/exp_reader.h"
#include "schiffli/exp/exp_writer.h"
#include "tools/schiffli/examine/studio_examine.h"

// Any bytes as an EXP file, for the checker and the reader. Properties: a
// file the writer made has nothing for the checker to find and reads back;
// after one write and read, a further one changes nothing.

namespace {

TevXArray<TevStitch> decoded(const std::vector<unsigned char>& bytes) {
    TevXArray<TevStitch> design;
    std::string error;
    Require(DecodeExp(bytes.data(), bytes.size(), design, error), "a written file reads back");
    return design;
}

std::vector<unsigned char> encoded(const TevXArray<TevStitch>& design) {
    std::vector<unsigned char> bytes = EncodeExp(design);
    bool clean = true;
    CheckExpFile(std::string(bytes.begin(), bytes.end()), [&clean](const Finding&) { clean = false; });
    Require(clean, "a written file is clean");
    return bytes;
}

} // namespace

void WriteSeeds() {
    for (const auto& [name, design] : SampleDesigns())
        SaveSeed(name + ".exp", EncodeExp(design));
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::uint64_t last = 0;
    CheckExpFile(std::string(data, data + size), [&last](const Finding& f) {
        Require(f.offset >= last, "findings come in the order of their offsets");
        last = f.offset;
    });
    TevXArray<TevStitch> first;
    std::string error;
    if (!DecodeExp(data, size, first, error)) {
        Require(!error.empty(), "a refused file says why");
        return 0;
    }
    const TevXArray<TevStitch> second = decoded(encoded(first));
    Require(decoded(encoded(second)) == second,
            "a design that came back from a write comes back the same");
    return 0;
}
