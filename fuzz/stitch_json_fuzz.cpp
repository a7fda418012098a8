#include "fuzz/fuzz_support.h"
#include "fuzz/sample_designs.h"
#include "tools/schiffli/formats/stitch_json.h"

#include <sstream>

// Any bytes as a JSON stitch list. Properties: a refused list leaves no
// stitches and says why; a list that was read writes and reads back the same.

void WriteSeeds() {
    for (const auto& [name, design] : SampleDesigns()) {
        std::ostringstream out;
        WriteStitchJson(out, design);
        SaveSeed(name + ".json", out.str());
    }
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    Design design;
    std::string error;
    if (!ReadStitchJson(in, design, error)) {
        Require(design.length() == 0 && !error.empty(), "a refused list is empty and says why");
        return 0;
    }
    std::ostringstream out;
    WriteStitchJson(out, design);
    std::istringstream again(out.str());
    Design back;
    Require(ReadStitchJson(again, back, error), "a written list reads back");
    Require(back == design, "a written list reads back the same");
    return 0;
}
