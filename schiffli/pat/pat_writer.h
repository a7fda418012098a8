#ifndef SCHIFFLI_PAT_PAT_WRITER_H
#define SCHIFFLI_PAT_PAT_WRITER_H

#include "schiffli/host/tev_stitch.h"
#include "schiffli/host/tev_xarray.h"
#include "schiffli/pat/pat_layout.h"

class ByteSink;

// What the PAT writer holds between two stitches: the sections open, and
// the code the open borer section gives its stitches.
struct PatWriterState {
    bool borer = false;
    bool section6 = false;
    bool section7 = false;
    unsigned char borerCode = kPatBorer2;
};

// The whole PAT file of a design, written to out, which is not finished.
void EncodePat(ByteSink& out, const TevXArray<TevStitch>& stitches);

// The writer's steps, for EncodePat.
class PatWriter {
public:
    explicit PatWriter(ByteSink& out) : m_out(out) {}

    void WritePATBody(const TevXArray<TevStitch>& stitches);

private:
    void SavePATRecord(const TevXArray<TevStitch>& stitches, int index);
    void SavePATCommand6(const TevXArray<TevStitch>& stitches, int index);
    unsigned char OpenSectionCode() const;
    void SaveExtraStitch(const TevXArray<TevStitch>& stitches, int index);

    ByteSink& m_out;
    PatWriterState m_state;
};

#endif
