#include "fuzz/fuzz_support.h"
#include "fuzz/needle_patterns.h"

// Any bytes as a needle-pattern file. Properties: a failed import keeps the
// whole records before the fault; an array that was imported exports and
// imports again the same (fewer than two patterns export as the two fixed
// ones).

namespace {

constexpr std::size_t kRecordSize = 128;

} // namespace

void WriteSeeds() {
    const std::wstring path = ScratchPath("seed.NPF");
    const int counts[] = {0, 2, 5};
    for (int count : counts) {
        TevSaurerNPArray patterns = SamplePatterns(count, 1008);
        if (patterns.exp(path.c_str()))
            SaveSeed(std::to_string(count) + "-patterns.npf", ReadScratch(path));
    }
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::wstring input = ScratchPath("input.NPF");
    static const std::wstring saved = ScratchPath("saved.NPF");
    WriteScratch(input, data, size);
    TevSaurerNPArray patterns;
    if (!patterns.imp(input.c_str())) {
        Require(patterns.size() == size / kRecordSize, "a failed import keeps the whole records");
        return 0;
    }
    Require(patterns.exp(saved.c_str()), "an imported array exports");
    TevSaurerNPArray back;
    Require(back.imp(saved.c_str()), "an exported array imports");
    if (patterns.size() >= 2)
        Require(SamePatterns(back, patterns), "an exported array imports the same");
    else
        Require(back.size() == 2, "fewer than two patterns export as the two fixed ones");
    return 0;
}
