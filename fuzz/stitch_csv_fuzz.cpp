#include "fuzz/fuzz_support.h"
#include "fuzz/read_in_pieces.h"
#include "fuzz/sample_designs.h"
#include "tools/schiffli/formats/stitch_csv.h"

#include <string>
#include <string_view>

// Any bytes as a CSV stitch list. Properties: a refused list leaves no
// stitches and says why; a list that was read writes and reads back the same;
// brought in pieces, any text reads as the whole.

void WriteSeeds() {
    for (const auto& [name, design] : SampleDesigns()) {
        TextBytes bytes;
        WriteStitchCsv(design, bytes);
        SaveSeed(name + ".csv", std::string(bytes.data(), bytes.size()));
    }
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Design design;
    std::string error;
    const bool read = ReadWholeAndInPieces(
        text,
        [](TextSource& in, Design& d, Failure& f, std::uint64_t& o) {
            return ReadStitchCsv(in, d, f, o);
        },
        design, error);
    if (!read) {
        Require(design.length() == 0 && !error.empty(), "a refused list is empty and says why");
        return 0;
    }
    TextBytes bytes;
    WriteStitchCsv(design, bytes);
    Design back;
    Require(ReadStitchCsv(bytes, back, error), "a written list reads back");
    Require(back == design, "a written list reads back the same");
    return 0;
}
