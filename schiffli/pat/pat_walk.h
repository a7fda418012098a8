#ifndef SCHIFFLI_PAT_PAT_WALK_H
#define SCHIFFLI_PAT_PAT_WALK_H

#include "schiffli/core/saurer_file.h"
#include "schiffli/pat/pat_layout.h"
#include "schiffli/platform/mem_file.h"

#include <cstring>

// A record's code and its two big-endian signed values, decoded by the same
// layout that writes them.
inline TevSaurer DecodePatRecord(const unsigned char* record) {
    unsigned char bytes[kPatRecordSize];
    std::memcpy(bytes, record, kPatRecordSize);
    TevSaurer data;
    data.load(bytes, kPatRecordSize);
    return data;
}

// What the PAT reader holds between two records.
struct PatState {
    TevCoord<short> point; // of the last stitch: where the next one starts
    int color = 0;
    bool borer = false;
    bool section6 = false;
    bool section7 = false;
    unsigned char borerParam = kPatDefaultBorerParam;
};

// The PAT reader taken one record at a time, for those that look at each
// record and the state it leaves (dump, check, tests). Every record goes
// the way Read takes those its fast path leaves alone, so the walk of a
// file's whole records gives the stitches that Read gives.
class PatWalk {
public:
    // A converter of its own, in the state a read starts from.
    PatWalk() = default;
    // The same, copied from one made already: a new converter reads the
    // settings file.
    explicit PatWalk(const CSaurerFile& fresh) : m_converter(fresh) {}

    // Reads one record of kPatRecordSize bytes; its stitches go to the end
    // of the list, which holds at least the last stitch given before.
    void Step(const unsigned char* record, TevXArray<TevStitch>& stitches);

    PatState State(const TevXArray<TevStitch>& stitches) const;

private:
    CSaurerFile m_converter;
    CMemFile m_record;
    int m_index = 0;
};

#endif
