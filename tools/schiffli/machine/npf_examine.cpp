#include "tools/schiffli/machine/needle_examine.h"

#include "schiffli/needles/npf_layout.h"
#include "tools/schiffli/examine/record_dump.h"
#include "tools/schiffli/machine/needle_runs.h"

#include <ostream>

namespace {

std::string describeRecord(const unsigned char* record, std::size_t index) {
    TevSaurerNeedlesPattern pattern(0);
    pattern.setNeedlesPattern(npf::kNeedles, record + npf::kNeedleBytes);
    const std::string runs = WorkingRuns(pattern);
    return "pattern " + std::to_string(index) + "  rapport " +
           std::to_string(npf::GetRapport(record)) + "  working " + (runs.empty() ? "none" : runs);
}

} // namespace

bool DumpNpf(const std::string& bytes, std::ostream& out) {
    out << "offset  (size)  pattern  rapport  working needles (a-b/k: every k-th from a to b)\n";
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t at = 0;
    for (; at + npf::kRecordSize <= bytes.size(); at += npf::kRecordSize)
        out << at << "  (" << ByteCountText(npf::kRecordSize) << ")  "
            << describeRecord(data + at, at / npf::kRecordSize) << '\n';
    if (at == bytes.size())
        return true;
    out << at << "  (" << ByteCountText(bytes.size() - at)
        << ")  too few for a whole record; the load refuses the file\n";
    return false;
}

void CheckNpf(const std::string& bytes, const FindingSink& report) {
    const std::size_t records = bytes.size() / npf::kRecordSize;
    if (records < 2)
        report(Note(0, (records ? std::string("one pattern only") : std::string("no pattern")) +
                           "; the library writes no file of fewer than two"));
    if (const std::size_t cut = bytes.size() % npf::kRecordSize)
        report({bytes.size() - cut,
                "the last record is cut short (" + std::to_string(cut) + " of " +
                    ByteCountText(npf::kRecordSize) + "); the load refuses the file"});
}
