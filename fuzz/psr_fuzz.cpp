/*
 * Takes the input through load, save and load again by way of two scratch files, then compares the
 * patterns and records of both loads. Input that does not load ends the run at once, as does a
 * save refused because of an empty pattern.
 */
#include "fuzz/fuzz_support.h"
#include "fuzz/needle_patterns.h"
#include "schiffli/needles/saurer_data.h"

// Any bytes as a design data file. Property: what loads saves, and loads
// again as the same patterns and records (a pattern without needles cannot
// be saved, and the save says so).

namespace {

using Records = std::vector<TevSaurerFileRec>;

// Values vary with the index so that a lost or swapped record shows. With 20 records arg1 runs
// from -5000 to 14000, while value wraps at a byte: record 7 gets 259 - 256 = 3.
Records sampleRecords(int count) {
    Records records;
    for (int i = 0; i < count; ++i) {
        TevSaurerFileRec r;
        r.value = std::uint8_t(i * 37);
        r.saurer.code = std::uint8_t(0x80 + i);
        r.saurer.arg1 = std::int16_t(i * 1000 - 5000);
        r.saurer.arg2 = std::int16_t(-i);
        records.push_back(r);
    }
    return records;
}

// Order counts: the same records in another order are not the same.
bool sameRecords(const Records& a, const Records& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].value != b[i].value || !(a[i].saurer == b[i].saurer))
            return false;
    return true;
}

bool hasEmptyPattern(const TevSaurerNPArray& patterns) {
    for (const TevSaurerNeedlesPattern& p : patterns)
        if (p.getNumberOfNeedles() == 0)
            return true;
    return false;
}

} // namespace

void WriteSeeds() {
    const std::wstring path = ScratchPath("seed.PSR");
    // Pattern count, needles in a pattern, record count: the last row saves as
    // "3-patterns-20-records.psr".
    const int sizes[][3] = {{0, 0, 0}, {1, 1008, 3}, {3, 13, 20}};
    for (const auto& s : sizes)
        if (saveSaurerData(path.c_str(), SamplePatterns(s[0], unsigned(s[1])), sampleRecords(s[2])))
            SaveSeed(std::to_string(s[0]) + "-patterns-" + std::to_string(s[2]) + "-records.psr",
                     ReadScratch(path));
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::wstring input = ScratchPath("input.PSR");
    static const std::wstring saved = ScratchPath("saved.PSR");
    WriteScratch(input, data, size);
    TevSaurerNPArray patterns;
    Records records;
    if (!loadSaurerData(input.c_str(), patterns, records))
        return 0;
    const bool ok = saveSaurerData(saved.c_str(), patterns, records);
    // This holds both ways: a save that succeeds despite an empty pattern fails the check just as
    // a refused save without one does.
    Require(ok != hasEmptyPattern(patterns), "what loads saves, unless a pattern has no needles");
    if (!ok)
        return 0;
    // Fresh containers, so nothing left from the first load can make the comparison pass.
    TevSaurerNPArray patternsBack;
    Records recordsBack;
    Require(loadSaurerData(saved.c_str(), patternsBack, recordsBack), "a saved file loads");
    Require(SamePatterns(patternsBack, patterns), "a saved file loads the same patterns");
    Require(sameRecords(recordsBack, records), "a saved file loads the same records");
    return 0;
}
