/*
 * Reads the needle-pattern file whole into memory, then turns each 128-byte record into one
 * pattern appended to the array.
 */
#include "schiffli/needles/needles_pattern_array.h"
#include "schiffli/needles/npf_layout.h"
#include "schiffli/needles/saurer_file_name.h"
#include "schiffli/platform/whole_file.h"

#include "schiffli/platform/mem_file.h"

bool TevSaurerNPArray::imp(const wchar_t* path) {
    const std::wstring name = makeSaurerFileName(path, L".NPF");
    if (name.empty())
        return false;
    CMemFile mem;
    std::error_code cause; // the needle-pattern calls tell no more than a bool
    if (!ReadWholeFile(name.c_str(), mem, cause))
        return false;
    clear();
    unsigned char record[npf::kRecordSize];
    // A read of 0 bytes ends the loop with success. A file of 300 bytes gives two patterns, then
    // fails on the 44 bytes left over.
    while (std::size_t got = mem.Read(record, sizeof record)) {
        if (got < sizeof record)
            return false;
        // Starting from 0 needles makes a failed allocation visible below, as the count then stays
        // 0.
        TevSaurerNeedlesPattern pattern(0);
        pattern.setNeedlesPattern(npf::kNeedles, record + npf::kNeedleBytes);
        if (pattern.getNumberOfNeedles() != npf::kNeedles)
            return false; // no memory for its bytes
        pattern.setRapport(npf::GetRapport(record));
        push_back(pattern);
    }
    return true;
}
