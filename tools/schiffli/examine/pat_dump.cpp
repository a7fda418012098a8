#include "tools/schiffli/examine/pat_examine.h"

#include "tools/schiffli/examine/pat_records.h"
#include "tools/schiffli/examine/record_dump.h"

#include <deque>
#include <istream>

namespace {

struct Pending {
    std::uint64_t offset;
    PatRecord record;
    std::string state;
};

bool isTrailer(const std::deque<Pending>& last) {
    if (last.size() != std::size_t(kPatTrailerRecords))
        return false;
    for (int i = 0; i < kPatTrailerRecords; ++i)
        if (!SamePatRecord(last[std::size_t(i)].record, kPatTrailer[i]))
            return false;
    return true;
}

void writeBody(std::ostream& out, const Pending& p) {
    WriteDumpLine(out, p.offset, p.record.bytes, kPatRecordSize, DescribePatRecord(p.record),
                  p.state);
}

} // namespace

// The last records wait until the end of the file shows whether they are the
// trailer, so the dump holds only that many records at a time, and of the
// stitches only the last, which the next record starts from.
bool DumpPat(std::istream& in, std::ostream& out, std::string& damage) {
    out << "offset  bytes  record  after\n";
    PatReader walk;
    TevXArray<TevStitch> stitches;
    std::deque<Pending> last;
    std::uint64_t offset = 0;
    PatRecord record;
    for (int index = 0;; ++index, offset += kPatRecordSize) {
        in.read(reinterpret_cast<char*>(record.bytes), kPatRecordSize);
        const std::size_t got = std::size_t(in.gcount());
        if (got < std::size_t(kPatRecordSize)) {
            const bool trailer = index >= kPatHeaderRecords + kPatTrailerRecords && isTrailer(last);
            for (std::size_t i = 0; i < last.size(); ++i)
                if (trailer)
                    WriteDumpLine(out, last[i].offset, last[i].record.bytes, kPatRecordSize,
                                  "trailer " + std::to_string(i + 1));
                else
                    writeBody(out, last[i]);
            if (got > 0) {
                WriteDumpLine(out, offset, record.bytes, got,
                              ByteCountText(got) + ", too few for a whole record; not read");
                damage = "cut short: the last record, at " + std::to_string(offset) + ", has " +
                         ByteCountText(got);
            } else if (offset == 0) {
                damage = "the file is empty";
            } else if (!trailer) {
                damage =
                    "cut short: no trailer before the end of the file at " + std::to_string(offset);
            }
            return damage.empty();
        }
        walk.Step(record.bytes, stitches);
        while (stitches.length() > 1)
            stitches.remove(0);
        if (index < kPatHeaderRecords && SamePatRecord(record, kPatHeader[index])) {
            WriteDumpLine(out, offset, record.bytes, kPatRecordSize,
                          "header " + std::to_string(index + 1));
            continue;
        }
        last.push_back({offset, record, DescribePatState(walk.State(stitches))});
        if (last.size() > std::size_t(kPatTrailerRecords)) {
            writeBody(out, last.front());
            last.pop_front();
        }
    }
}
