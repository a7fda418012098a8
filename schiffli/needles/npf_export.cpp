#include "schiffli/needles/needles_pattern_array.h"
#include "schiffli/needles/npf_layout.h"
#include "schiffli/needles/saurer_file_name.h"
#include "schiffli/platform/whole_file.h"

#include "schiffli/platform/mem_file.h"

#include <algorithm>

namespace {

// What a file of fewer than two patterns holds instead: all off, all on.
TevSaurerNPArray StandInPatterns() {
    TevSaurerNPArray patterns;
    patterns.resize(2);
    patterns[1].invert();
    return patterns;
}

// Only the first 1008 needles are stored; fewer than 1001 cannot be.
bool WriteRecords(CMemFile& mem, const TevSaurerNPArray& patterns) {
    mem.Reserve(patterns.size() * npf::kRecordSize);
    unsigned char record[npf::kRecordSize];
    for (const TevSaurerNeedlesPattern& pattern : patterns) {
        if (pattern.getNeedlesPatternSize() < npf::kNeedleByteCount)
            return false;
        npf::PutRapport(record, pattern.getRapport());
        std::copy_n(pattern.getNeedlesPattern(), npf::kNeedleByteCount, record + npf::kNeedleBytes);
        mem.Write(record, sizeof record);
    }
    return true;
}

} // namespace

bool TevSaurerNPArray::exp(const wchar_t* path) {
    const std::wstring name = makeSaurerFileName(path, L".NPF");
    if (name.empty())
        return false;
    CMemFile mem;
    const bool built = size() < 2 ? WriteRecords(mem, StandInPatterns()) : WriteRecords(mem, *this);
    std::error_code cause; // the needle-pattern calls tell no more than a bool
    return built && ReplaceWholeFile(name.c_str(), mem, cause);
}
