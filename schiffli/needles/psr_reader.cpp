/*
 * Loads a design data file from a copy held in memory. The header is checked first, then the
 * patterns and the records are read. These steps share the read position of that copy, so their
 * order must match the order of the sections in the file. Each section clears its container only
 * after its count has been read, then appends entry by entry until the count is reached or an
 * entry fails.
 */
#include "schiffli/needles/packed_size.h"
#include "schiffli/needles/psr_layout.h"
#include "schiffli/needles/saurer_data.h"
#include "schiffli/needles/saurer_file_name.h"
#include "schiffli/platform/whole_file.h"

#include "schiffli/platform/mem_file.h"

#include <cstdint>

namespace {

// The subtraction is unsigned, so the position must not lie beyond the end.
std::size_t Remaining(const CMemFile& mem) {
    return mem.GetLength() - mem.GetPosition();
}

bool ReadCount(CMemFile& mem, std::int32_t& count) {
    unsigned char bytes[psr::kWordSize];
    if (mem.Read(bytes, sizeof bytes) != sizeof bytes)
        return false;
    // A stored 0xFFFFFFFF becomes -1 here, and the loops over the count then do not run.
    count = static_cast<std::int32_t>(psr::GetWord(bytes));
    return true;
}

// The bytes are taken from the file in memory, so a stored size is checked
// against what is left before anything is built from it. A size below what
// the needles need is no pattern this library writes.
bool ReadPattern(CMemFile& mem, TevSaurerNeedlesPattern& pattern) {
    unsigned char head[psr::kPatternHeadSize];
    if (mem.Read(head, sizeof head) != sizeof head)
        return false;
    const std::uint32_t needles = psr::GetWord(head + psr::kNeedlesAt);
    const std::uint32_t size = psr::GetWord(head + psr::kSizeAt);
    if (size == 0 || size > Remaining(mem) || size < PackedSize(needles))
        return false;
    // Copies only the bytes the needles need and does not move the read position.
    pattern.setNeedlesPattern(needles, mem.Data() + mem.GetPosition());
    if (pattern.getNumberOfNeedles() != needles)
        return false; // no memory for its bytes
    pattern.setRapport(psr::GetWord(head + psr::kRapportAt));
    // Skips the stored size, which may exceed what was copied: with 12 needles and a size of 5, 2
    // bytes are copied and 5 are passed over, so the next pattern starts in the right place.
    mem.Seek(size, CMemFile::current);
    return true;
}

bool ReadPatterns(CMemFile& mem, TevSaurerNPArray& patterns) {
    std::int32_t count = 0;
    if (!ReadCount(mem, count))
        return false;
    patterns.clear();
    for (std::int32_t i = 0; i < count; ++i) {
        // Has 0 needles, so ReadPattern can tell from the count whether the bytes were taken over.
        TevSaurerNeedlesPattern pattern(0);
        if (!ReadPattern(mem, pattern))
            return false;
        patterns.push_back(pattern);
    }
    return true;
}

bool ReadRecords(CMemFile& mem, std::vector<TevSaurerFileRec>& records) {
    std::int32_t count = 0;
    if (!ReadCount(mem, count))
        return false;
    // No space is reserved from the count: a huge count in a short file ends at the first
    // incomplete entry instead of asking for memory.
    records.clear();
    unsigned char entry[psr::kRecordSize];
    for (std::int32_t i = 0; i < count; ++i) {
        if (mem.Read(entry, sizeof entry) != sizeof entry)
            return false;
        TevSaurerFileRec record;
        record.value = entry[psr::kValueAt];
        record.saurer.load(entry + psr::kSaurerAt, TevSaurer::kSize);
        records.push_back(record);
    }
    return true;
}

} // namespace

bool loadSaurerData(const wchar_t* path, TevSaurerNPArray& patterns,
                    std::vector<TevSaurerFileRec>& records) {
    const std::wstring name = makeSaurerFileName(path, nullptr);
    if (name.empty())
        return false;
    CMemFile mem;
    std::error_code cause; // the data-file calls tell no more than a bool
    if (!ReadWholeFile(name.c_str(), mem, cause))
        return false;
    TevSaurerFileHeader header;
    if (mem.Read(header.data, sizeof header.data) != sizeof header.data ||
        !psr::IsKnownHeader(header))
        return false;
    // The records are reached only when the patterns were read in full, which leaves the position
    // at the record count.
    return ReadPatterns(mem, patterns) && ReadRecords(mem, records);
}
