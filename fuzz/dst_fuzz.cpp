#include "fuzz/fuzz_support.h"
#include "fuzz/sample_designs.h"
#include "schiffli/dst/dst_reader.h"
#include "schiffli/dst/dst_writer.h"
#include "tools/schiffli/examine/dst_check.h"

// Any bytes as a DST file, for the checker and the reader. Properties: a
// file the writer made has nothing for the checker to find and reads back;
// after one write and read, a further one changes nothing.

namespace {

DstDesign decoded(const std::vector<unsigned char>& bytes) {
    DstDesign design;
    Failure error;
    Require(DecodeDst(bytes.data(), bytes.size(), design, error), "a written file reads back");
    return design;
}

std::vector<unsigned char> encoded(const DstDesign& design) {
    std::vector<unsigned char> bytes = EncodeDst(design.stitches, design.label);
    bool clean = true;
    CheckDst(bytes.data(), bytes.size(), [&clean](const Finding&) { clean = false; });
    Require(clean, "a written file is clean");
    return bytes;
}

} // namespace

void WriteSeeds() {
    for (const auto& [name, design] : SampleDesigns())
        SaveSeed(name + ".dst", EncodeDst(design, name));
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::uint64_t last = 0;
    CheckDst(data, size, [&last](const Finding& f) {
        Require(f.offset >= last, "findings come in the order of their offsets");
        last = f.offset;
    });
    DstDesign first;
    Failure error;
    if (!DecodeDst(data, size, first, error)) {
        Require(error.kind == FailureKind::Damaged && !error.text.empty(),
                "a refused file says why");
        return 0;
    }
    const DstDesign second = decoded(encoded(first));
    const DstDesign third = decoded(encoded(second));
    Require(third.stitches == second.stitches && third.label == second.label,
            "a design that came back from a write comes back the same");
    return 0;
}
