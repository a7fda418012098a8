#include "tools/schiffli/machine/needle_examine.h"

#include "schiffli/needles/packed_size.h"
#include "schiffli/needles/psr_layout.h"
#include "tools/schiffli/examine/record_dump.h"
#include "tools/schiffli/machine/needle_runs.h"
#include "tools/schiffli/machine/psr_walk.h"

#include <algorithm>
#include <ostream>

namespace {

TevSaurerNeedlesPattern patternOf(std::uint32_t needles, const unsigned char* bytes) {
    TevSaurerNeedlesPattern pattern(0);
    pattern.setNeedlesPattern(needles, bytes);
    return pattern;
}

std::string recordText(std::int32_t index, const unsigned char* entry) {
    unsigned char bytes[TevSaurer::kSize];
    std::copy_n(entry + psr::kSaurerAt, TevSaurer::kSize, bytes);
    TevSaurer saurer;
    saurer.load(bytes, TevSaurer::kSize);
    return "record " + std::to_string(index) + "  value " + std::to_string(entry[psr::kValueAt]) +
           "  code " + std::to_string(saurer.code) + "  arg1 " + std::to_string(saurer.arg1) +
           "  arg2 " + std::to_string(saurer.arg2);
}

class Dump : public PsrVisitor {
public:
    explicit Dump(std::ostream& out, const std::string& bytes)
        : m_out(out), m_data(reinterpret_cast<const unsigned char*>(bytes.data())) {}

    void Header(std::uint32_t signature, std::uint32_t version, std::uint64_t reserved) override {
        m_out << "0  (" << ByteCountText(psr::kHeaderSize) << ")  header: signature " << signature
              << ", version " << version << ", reserved bytes "
              << (reserved ? "not all zero (the first at " + std::to_string(reserved) + ")"
                           : std::string("zero"))
              << '\n';
    }
    void Count(std::uint64_t offset, bool patterns, std::int32_t count) override {
        WriteDumpLine(m_out, offset, m_data + offset, psr::kWordSize,
                      std::string(patterns ? "pattern" : "record") + " count " +
                          std::to_string(count) + (count < 0 ? " (read as none)" : ""));
    }
    void Pattern(std::uint64_t offset, std::int32_t index, std::uint32_t rapport,
                 std::uint32_t needles, std::uint32_t size, const unsigned char* bytes) override {
        const TevSaurerNeedlesPattern pattern = patternOf(needles, bytes);
        const std::string working = WorkingRuns(pattern), spare = SpareRuns(pattern);
        m_out << offset << "  (" << ByteCountText(psr::kPatternHeadSize + size) << ")  pattern "
              << index << "  rapport " << rapport << "  needles " << needles << "  size " << size
              << "  working " << (working.empty() ? "none" : working);
        if (!spare.empty())
            m_out << "  spare bits " << spare;
        m_out << '\n';
    }
    void Record(std::uint64_t offset, std::int32_t index, const unsigned char* entry) override {
        WriteDumpLine(m_out, offset, entry, psr::kRecordSize, recordText(index, entry));
    }
    void Refusal(std::uint64_t offset, const std::string& cause) override {
        m_out << offset << "  " << cause << "; the load stops here\n";
        refused = true;
    }
    void Trailing(std::uint64_t offset, std::uint64_t count) override {
        m_out << offset << "  (" << ByteCountText(count) << ")  after the last record; not read\n";
    }

    bool refused = false;

private:
    std::ostream& m_out;
    const unsigned char* m_data;
};

class Check : public PsrVisitor {
public:
    explicit Check(const FindingSink& report) : m_report(report) {}

    void Header(std::uint32_t, std::uint32_t, std::uint64_t reserved) override {
        if (reserved)
            note(reserved, "a reserved header byte is not zero; the load ignores it and a save "
                           "writes zero");
    }
    void Count(std::uint64_t offset, bool patterns, std::int32_t count) override {
        if (count < 0)
            note(offset, std::string("the ") + (patterns ? "pattern" : "record") + " count " +
                             std::to_string(count) + " is negative: read as none");
    }
    void Pattern(std::uint64_t offset, std::int32_t index, std::uint32_t, std::uint32_t needles,
                 std::uint32_t size, const unsigned char* bytes) override {
        const std::string name = "pattern " + std::to_string(index);
        const std::uint32_t needed = PackedSize(needles);
        if (needles == 0)
            note(offset + psr::kNeedlesAt,
                 name + " has no needles: it loads, but the library cannot save it again");
        if (size > needed)
            note(offset + psr::kSizeAt,
                 name + " has the size " + std::to_string(size) + " where its " +
                     std::to_string(needles) + " needles take " + std::to_string(needed) +
                     "; the load drops the other " + ByteCountText(size - needed));
        const std::string spare = SpareRuns(patternOf(needles, bytes));
        if (!spare.empty())
            note(offset + psr::kPatternHeadSize + needed - 1,
                 name + " has spare bits set above its last needle (" + spare +
                     "); they are kept, but no needle reads them");
    }
    void Refusal(std::uint64_t offset, const std::string& cause) override {
        m_report({offset, cause + "; the load refuses the file"});
    }
    void Trailing(std::uint64_t offset, std::uint64_t count) override {
        note(offset, ByteCountText(count) + " after the last record are not read");
    }

private:
    void note(std::uint64_t offset, const std::string& message) {
        m_report(Note(offset, message));
    }

    const FindingSink& m_report;
};

} // namespace

bool DumpPsr(const std::string& bytes, std::ostream& out) {
    out << "offset  bytes or (size)  what (working needles a-b/k: every k-th from a to b)\n";
    Dump dump(out, bytes);
    WalkPsr(bytes, dump);
    return !dump.refused;
}

void CheckPsr(const std::string& bytes, const FindingSink& report) {
    Check check(report);
    WalkPsr(bytes, check);
}
