#include "tools/schiffli/examine/pat_examine.h"

#include "tools/schiffli/formats/machine_formats.h"
#include "tools/schiffli/examine/pat_records.h"
#include "tools/schiffli/examine/record_dump.h"

#include <cstring>
#include <vector>

namespace {

PatRecord recordAt(const std::string& bytes, std::size_t index) {
    PatRecord r;
    std::memcpy(r.bytes, bytes.data() + index * kPatRecordSize, kPatRecordSize);
    return r;
}

std::string hex(const PatRecord& r) {
    return HexBytes(r.bytes, kPatRecordSize);
}

// Compares records [first, first + count) with the expected ones. When none
// matches the part is missing: one finding at missingAt, and false.
bool checkFixed(const std::string& bytes, std::size_t first, const PatRecord* expected, int count,
                const char* part, std::uint64_t missingAt, const FindingSink& report) {
    std::vector<Finding> differences;
    for (int i = 0; i < count; ++i) {
        const PatRecord r = recordAt(bytes, first + std::size_t(i));
        if (!SamePatRecord(r, expected[i]))
            differences.push_back({(first + std::size_t(i)) * kPatRecordSize,
                                   std::string(part) + " record " + std::to_string(i + 1) + " is " +
                                       hex(r) + ", expected " + hex(expected[i])});
    }
    if (differences.size() == std::size_t(count)) {
        report({missingAt, std::string("no ") + part + ": none of its " + std::to_string(count) +
                               " standard records is here"});
        return false;
    }
    for (const Finding& f : differences)
        report(f);
    return true;
}

// The section each vector leaves open, with the offset that opened it.
struct OpenSections {
    std::uint64_t borer = 0, section6 = 0, section7 = 0;
    bool borerOpen = false, open6 = false, open7 = false;

    void Follow(const PatState& before, const PatState& after, std::uint64_t at) {
        step(before.borer, after.borer, borerOpen, borer, at);
        step(before.section6, after.section6, open6, section6, at);
        step(before.section7, after.section7, open7, section7, at);
    }

    static void step(bool was, bool is, bool& open, std::uint64_t& openedAt, std::uint64_t at) {
        if (!was && is)
            openedAt = at;
        open = is;
    }
};

bool anyOpen(const PatState& state) {
    return state.borer || state.section6 || state.section7;
}

// Every whole record goes through the reader's walk but the plain vectors
// outside every section, which the reader's fast path takes too: each gives
// a stitch and changes no section, which is all the check follows. The body,
// records [first, end), is where a code no reader knows is worth a finding.
void checkRecords(const std::string& bytes, std::size_t first, std::size_t end,
                  const FindingSink& report) {
    PatReader walk;
    TevXArray<TevStitch> stitches;
    PatState state = walk.State(stitches);
    OpenSections sections;
    bool anyStitch = false;
    for (std::size_t i = 0; i < bytes.size() / kPatRecordSize; ++i) {
        if (IsPlainPatVector(static_cast<unsigned char>(bytes[i * kPatRecordSize])) &&
            !anyOpen(state)) {
            anyStitch = true;
            continue;
        }
        const PatRecord r = recordAt(bytes, i);
        const std::uint64_t at = i * kPatRecordSize;
        const int before = stitches.length();
        walk.Step(r.bytes, stitches);
        anyStitch = anyStitch || stitches.length() > before;
        while (stitches.length() > 1)
            stitches.remove(0);
        const PatState after = walk.State(stitches);
        sections.Follow(state, after, at);
        state = after;
        const bool body = i >= first && i < end;
        if (body && !IsPatVector(r.bytes[0]) && !IsKnownPatCommand(r.bytes[0]))
            report({at, "unknown command code " + HexCode(r.bytes[0]) + ", skipped by readers"});
    }
    // Known only at the end of the body, so reported there, after what the
    // body holds.
    const std::uint64_t bodyEnd = end * kPatRecordSize;
    const auto unclosed = [&](bool open, std::uint64_t openedAt, const char* what) {
        if (open)
            report({bodyEnd, std::string(what) + " opened at " + std::to_string(openedAt) +
                                 " is never closed"});
    };
    unclosed(sections.borerOpen, sections.borer, "the borer section");
    unclosed(sections.open6, sections.section6, "section 6");
    unclosed(sections.open7, sections.section7, "section 7");
    if (!anyStitch)
        report({bodyEnd, "no record gives a stitch"});
}

void checkLength(const std::string& bytes, const FindingSink& report) {
    const std::size_t records = bytes.size() / kPatRecordSize;
    if (bytes.size() % kPatRecordSize)
        report({records * kPatRecordSize, "the length is not a multiple of 5: " +
                                              ByteCountText(bytes.size() % kPatRecordSize) +
                                              " left over, not read"});
}

} // namespace

// Findings go out in the order of their offsets: the trailer, checked
// before the body to know where the body ends, is reported after it.
void CheckPat(const std::string& bytes, const FindingSink& report) {
    const std::size_t records = bytes.size() / kPatRecordSize;
    const std::size_t fixed = kPatHeaderRecords + kPatTrailerRecords;
    if (records < fixed) {
        report({0, "too short for the header and the trailer: " + std::to_string(records) +
                       (records == 1 ? " whole record" : " whole records")});
        return checkLength(bytes, report);
    }
    const bool header = checkFixed(bytes, 0, kPatHeader, kPatHeaderRecords, "header", 0, report);
    // A missing trailer leaves the body running to the end, where it is reported.
    std::vector<Finding> trailerFindings;
    const bool trailer = checkFixed(bytes, records - kPatTrailerRecords, kPatTrailer,
                                    kPatTrailerRecords, "trailer", records * kPatRecordSize,
                                    [&](const Finding& f) { trailerFindings.push_back(f); });
    checkRecords(bytes, header ? kPatHeaderRecords : 0,
                 trailer ? records - kPatTrailerRecords : records, report);
    for (const Finding& f : trailerFindings)
        report(f);
    checkLength(bytes, report);
}
