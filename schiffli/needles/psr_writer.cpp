/*
 * Builds the whole design data file in memory, as header, patterns and records, in the order the
 * loader reads them. The file on disk is replaced only after both sections were built, so a
 * refused count or pattern leaves it untouched.
 */
#include "schiffli/needles/psr_layout.h"
#include "schiffli/needles/saurer_data.h"
#include "schiffli/needles/saurer_file_name.h"
#include "schiffli/platform/whole_file.h"

#include "schiffli/platform/mem_file.h"

#include <climits>

namespace {

// PutWord fixes the byte order, so the file does not depend on the machine's own.
void WriteWord(CMemFile& mem, std::uint32_t word) {
    unsigned char bytes[psr::kWordSize];
    psr::PutWord(bytes, word);
    mem.Write(bytes, sizeof bytes);
}

// A count the file's signed word cannot hold would be read back as another.
bool WriteCount(CMemFile& mem, std::size_t count) {
    if (count > std::size_t(INT_MAX))
        return false;
    WriteWord(mem, std::uint32_t(count));
    return true;
}

bool WritePatterns(CMemFile& mem, const TevSaurerNPArray& patterns) {
    if (!WriteCount(mem, patterns.size()))
        return false;
    unsigned char head[psr::kPatternHeadSize];
    for (const TevSaurerNeedlesPattern& pattern : patterns) {
        const std::uint32_t size = pattern.getNeedlesPatternSize();
        // The loader rejects a stored size of 0, so one such pattern would make the file
        // unreadable from there on.
        if (size == 0)
            return false;
        psr::PutWord(head + psr::kRapportAt, pattern.getRapport());
        // The size alone would not give the needle count back, as 12 and 16 needles both take 2
        // bytes. A pattern of 1008 needles takes 12 + 126 = 138 bytes here.
        psr::PutWord(head + psr::kNeedlesAt, pattern.getNumberOfNeedles());
        psr::PutWord(head + psr::kSizeAt, size);
        mem.Write(head, sizeof head);
        mem.Write(pattern.getNeedlesPattern(), size);
    }
    return true;
}

bool WriteRecords(CMemFile& mem, const std::vector<TevSaurerFileRec>& records) {
    if (!WriteCount(mem, records.size()))
        return false;
    unsigned char entry[psr::kRecordSize];
    for (const TevSaurerFileRec& record : records) {
        // Each entry is 6 bytes, the host's byte followed by the 5-byte machine record, so two
        // records add 4 + 12 bytes with their count.
        entry[psr::kValueAt] = record.value;
        record.saurer.save(entry + psr::kSaurerAt, TevSaurer::kSize);
        mem.Write(entry, sizeof entry);
    }
    return true;
}

} // namespace

bool saveSaurerData(const wchar_t* path, const TevSaurerNPArray& patterns,
                    const std::vector<TevSaurerFileRec>& records) {
    const std::wstring name = makeSaurerFileName(path, nullptr);
    if (name.empty())
        return false;
    CMemFile mem;
    // MakeHeader starts from a zeroed header, so the reserved bytes are written as zeros.
    const TevSaurerFileHeader header = psr::MakeHeader();
    mem.Write(header.data, sizeof header.data);
    std::error_code cause; // the data-file calls tell no more than a bool
    return WritePatterns(mem, patterns) && WriteRecords(mem, records) &&
           ReplaceWholeFile(name.c_str(), mem, cause);
}
