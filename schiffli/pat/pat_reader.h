#ifndef SCHIFFLI_PAT_PAT_READER_H
#define SCHIFFLI_PAT_PAT_READER_H

#include "schiffli/codec/decode_failure.h"
#include "schiffli/host/tev_stitch.h"
#include "schiffli/host/tev_xarray.h"
#include "schiffli/pat/pat_layout.h"

#include <cstddef>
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
struct PatReaderState {
    int color = 0;
    bool borer = false;
    bool section6 = false;
    bool section7 = false;
    unsigned char borerParam = kPatDefaultBorerParam;
};

// The same after a record, with the point of the last stitch: where the
// next one starts.
struct PatState : PatReaderState {
    TevCoord<short> point;
};

// The PAT reader one record at a time. DecodePat is this walk over a file's
// whole records; it only takes runs of plain vectors a faster way.
class PatReader {
public:
    // borerParam is the borer parameter the records start with.
    explicit PatReader(unsigned char borerParam = kPatDefaultBorerParam) {
        m_state.borerParam = borerParam;
    }

    // Reads one record of kPatRecordSize bytes; its stitches go to the end
    // of the list, which holds at least the last stitch given before.
    void Step(const unsigned char* record, TevXArray<TevStitch>& stitches);

    const PatReaderState& Held() const { return m_state; }
    PatState State(const TevXArray<TevStitch>& stitches) const;

private:
    void ReadPATVector(const unsigned char* record, TevXArray<TevStitch>& stitches);
    void ReadPATSections(TevXArray<TevStitch>& stitches, unsigned char code);
    void ReadPATCommand(const unsigned char* record, TevXArray<TevStitch>& stitches);

    PatReaderState m_state;
};

// Adds the stitches of a whole PAT file to the list; 1 when it holds any,
// else 0, with failure telling why where there is more to tell. borerParam
// goes in as the parameter the file starts with and comes out as the one
// it leaves: a file that sets none takes that of the one before.
int DecodePat(const unsigned char* data, std::size_t size, TevXArray<TevStitch>& stitches,
              unsigned char& borerParam, DecodeFailure& failure);

#endif
