#include "fuzz/fuzz_support.h"
#include "fuzz/sample_designs.h"
#include "fuzz/text_in_pieces.h"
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
    std::uint64_t offset = 0;
    const bool read = ReadStitchCsv(text, design, error, offset);
    Design pieces;
    std::string piecesError;
    std::uint64_t piecesOffset = 0;
    TextInPieces small(text, 1 + size % 8);
    Require(ReadStitchCsv(small, pieces, piecesError, piecesOffset) == read &&
                piecesError == error && piecesOffset == offset && pieces == design,
            "the text read in pieces reads as the whole");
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
