#include "tools/schiffli/examine/t15_examine.h"

#include "schiffli/core/settings_file.h"
#include "tools/schiffli/examine/record_dump.h"
#include "tools/schiffli/examine/t15_records.h"

#include <algorithm>
#include <cstring>
#include <istream>
#include <limits>

namespace {

constexpr std::uint64_t kUnknownSize = std::numeric_limits<std::uint64_t>::max();

std::uint64_t streamSize(std::istream& in) {
    const auto start = in.tellg();
    in.seekg(0, std::ios::end);
    const auto end = in.tellg();
    in.seekg(start);
    return start < 0 || end < 0 ? kUnknownSize : std::uint64_t(end);
}

void region(std::ostream& out, std::uint64_t offset, std::uint64_t count, const std::string& what) {
    out << offset << "  (" << ByteCountText(count) << ")  " << what << '\n';
}

void dumpLeader(std::ostream& out, const unsigned char* leader, std::uint64_t size) {
    std::string blocks = "block count " + std::to_string(T15BlockCount(leader));
    if (size != kUnknownSize)
        blocks += " (the length gives " + std::to_string(size / kT15BlockSize) +
                  (size % kT15BlockSize ? ", with bytes left over)" : ")");
    WriteDumpLine(out, 0, leader, kT15BlockCountSize, blocks);
    const bool standard = std::memcmp(leader + kT15BlockCountSize, kT15Leader + kT15BlockCountSize,
                                      kT15LeaderSize - kT15BlockCountSize) == 0;
    region(out, kT15BlockCountSize, kT15LeaderSize - kT15BlockCountSize,
           standard ? "leader: the standard banner" : "leader: differs from the standard one");
}

// Reads up to the first record as readers find it; false when there is none.
bool skipToRecords(std::istream& in, std::ostream& out, std::uint64_t size, std::uint64_t& offset) {
    std::uint64_t nonZero = 0;
    const std::uint64_t from = offset;
    const T15RecordSearch search = T15RecordSearchIn(std::size_t(size));
    for (int c; (c = in.get()) != std::char_traits<char>::eof(); ++offset) {
        if (IsT15CommandByte(static_cast<unsigned char>(c)) && offset >= search.from && offset < search.to) {
            in.unget();
            region(out, from, offset - from,
                   nonZero ? "before the records, " + std::to_string(nonZero) +
                                 " not zero; readers skip them"
                           : "zero bytes before the records");
            return true;
        }
        nonZero += c != 0;
    }
    region(out, from, offset - from, "no command byte (0xC0 and up) found; readers find nothing");
    return false;
}

} // namespace

bool DumpT15(std::istream& in, std::ostream& out, std::string& damage) {
    const std::uint64_t size = streamSize(in);
    out << "offset  bytes  record  after (steps and points in design units)\n";
    unsigned char leader[kT15LeaderSize];
    in.read(reinterpret_cast<char*>(leader), kT15LeaderSize);
    if (in.gcount() < kT15LeaderSize) {
        region(out, 0, std::uint64_t(in.gcount()), "shorter than the T15 leader");
        damage = in.gcount() == 0 ? "the file is empty" : "too short for the T15 leader";
        return false;
    }
    dumpLeader(out, leader, size);
    std::uint64_t offset = kT15LeaderSize;
    if (!skipToRecords(in, out, size, offset)) {
        damage = "no records: readers find no command byte";
        return false;
    }
    // The reader looks at no stitch before the last one; its settings are
    // those a converter reads beside the program.
    T15Reader walk(LoadAppT15Settings());
    TevXArray<TevStitch> stitches;
    bool ended = false;
    for (T15Record r;; offset += kT15RecordSize) {
        in.read(reinterpret_cast<char*>(r.bytes), kT15RecordSize);
        const std::size_t got = std::size_t(in.gcount());
        if (got < std::size_t(kT15RecordSize)) {
            if (got > 0) {
                WriteDumpLine(out, offset, r.bytes, got,
                              ByteCountText(got) + ", too few for a whole record; not read");
                damage = "cut short: the last record, at " + std::to_string(offset) + ", has " +
                         ByteCountText(got);
            } else if (!ended) {
                damage = "cut short: no end record before the end of the file at " +
                         std::to_string(offset);
            }
            return damage.empty();
        }
        ended = ended || r.bytes[0] == kT15EndRecord.bytes[0];
        walk.Step(r.bytes, stitches);
        while (stitches.length() > 1)
            stitches.remove(0);
        WriteDumpLine(out, offset, r.bytes, kT15RecordSize, DescribeT15Record(r),
                      IsSkippedT15Record(r.bytes[0]) ? std::string()
                                                     : DescribeT15State(walk.State(stitches)));
    }
}
