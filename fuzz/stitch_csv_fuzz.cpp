#include "fuzz/fuzz_support.h"
#include "fuzz/sample_designs.h"
#include "tools/schiffli/formats/stitch_csv.h"

#include <sstream>

// Any bytes as a CSV stitch list. Properties: a refused list leaves no
// stitches and says why; a list that was read writes and reads back the same.

void WriteSeeds() {
    for (const auto& [name, design] : SampleDesigns()) {
        std::ostringstream out;
        WriteStitchCsv(out, design);
        SaveSeed(name + ".csv", out.str());
    }
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    Design design;
    std::string error;
    if (!ReadStitchCsv(in, design, error)) {
        Require(design.length() == 0 && !error.empty(), "a refused list is empty and says why");
        return 0;
    }
    std::ostringstream out;
    WriteStitchCsv(out, design);
    std::istringstream again(out.str());
    Design back;
    Require(ReadStitchCsv(again, back, error), "a written list reads back");
    Require(back == design, "a written list reads back the same");
    return 0;
}
