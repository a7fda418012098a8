#include "fuzz/fuzz_support.h"
#include "fuzz/read_in_pieces.h"
#include "fuzz/sample_designs.h"
#include "tools/schiffli/formats/stitch_json.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

// Any bytes as a JSON stitch list. Properties: a refused list leaves no
// stitches and says why; only text that another parser refuses is called
// not valid JSON, and a list that was read is JSON to that parser too; a list
// that was read writes and reads back the same; brought in pieces, any text
// reads as the whole.

void WriteSeeds() {
    for (const auto& [name, design] : SampleDesigns()) {
        TextBytes bytes;
        WriteStitchJson(design, bytes);
        SaveSeed(name + ".json", std::string(bytes.data(), bytes.size()));
    }
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Design design;
    std::string error;
    // That parser takes a NUL byte for the end of the text; it is never JSON.
    const bool json = text.find('\0') == std::string_view::npos &&
                      nlohmann::json::accept(text.begin(), text.end());
    const bool read = ReadWholeAndInPieces(
        text,
        [](TextSource& in, Design& d, Failure& f, std::uint64_t& o) {
            return ReadStitchJson(in, d, f, o);
        },
        design, error);
    if (!read) {
        Require(design.length() == 0 && !error.empty(), "a refused list is empty and says why");
        Require(!json || error.rfind("not valid JSON", 0) != 0,
                "only what is not JSON is called so");
        return 0;
    }
    Require(json, "a list that was read is JSON");
    TextBytes bytes;
    WriteStitchJson(design, bytes);
    Design back;
    Require(ReadStitchJson(bytes, back, error), "a written list reads back");
    Require(back == design, "a written list reads back the same");
    return 0;
}
