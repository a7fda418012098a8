#include "fuzz/fuzz_support.h"
#include "fuzz/needle_patterns.h"
#include "schiffli/needles/saurer_data.h"
#include "tools/schiffli/machine/needle_examine.h"
#include "tools/schiffli/machine/needle_json.h"
#include "tools/schiffli/machine/psr_walk.h"

#include <sstream>

// Any bytes as a design data file, walked by the tool as dump and check see
// it. Properties: the walk refuses a file exactly when the library's load
// does; check and dump agree; what loads goes through the JSON text and back
// to the same patterns (spare bits included) and records.

namespace {

bool sameRecords(const std::vector<TevSaurerFileRec>& a, const std::vector<TevSaurerFileRec>& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].value != b[i].value || !(a[i].saurer == b[i].saurer))
            return false;
    return true;
}

bool checkFindsProblems(const std::string& bytes) {
    bool problem = false;
    CheckPsr(bytes, [&problem](const Finding& f) {
        problem = problem || f.level == FindingLevel::kProblem;
    });
    return problem;
}

} // namespace

void WriteSeeds() {
    const std::wstring path = ScratchPath("seed.PSR");
    const unsigned needles[] = {1008, 9, 1};
    for (unsigned n : needles)
        if (saveSaurerData(path.c_str(), SamplePatterns(2, n), {}))
            SaveSeed("two-patterns-of-" + std::to_string(n) + ".psr", ReadScratch(path));
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::wstring input = ScratchPath("input.PSR");
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    WriteScratch(input, data, size);
    NeedleData loaded;
    const bool loads = loadSaurerData(input.c_str(), loaded.patterns, loaded.records);
    const bool refused = PsrRefusal(bytes).kind != FailureKind::None;
    Require(loads != refused, "the walk refuses a file exactly when the load does");
    Require(checkFindsProblems(bytes) == refused, "check finds a problem exactly on a refusal");
    std::ostringstream dump;
    Require(DumpPsr(bytes, dump) != refused, "dump fails exactly on a refusal");
    if (!loads)
        return 0;
    const std::string text = NeedleDataToJson(loaded, true).dump();
    NeedleData back;
    bool hasRecords = false;
    std::string error;
    if (!NeedleDataFromJson(text, back, hasRecords, error)) {
        for (const TevSaurerNeedlesPattern& p : loaded.patterns)
            if (p.getNumberOfNeedles() > kMaxTextNeedles)
                return 0;
        Fail("what loads reads back from its JSON text");
    }
    Require(hasRecords, "the text of a design data file has its records");
    Require(SamePatterns(back.patterns, loaded.patterns), "the text keeps every pattern bit");
    Require(sameRecords(back.records, loaded.records), "the text keeps the records");
    return 0;
}
