#ifndef SCHIFFLI_DST_DST_READER_H
#define SCHIFFLI_DST_DST_READER_H

#include "schiffli/host/tev_stitch.h"
#include "schiffli/host/tev_xarray.h"
#include "schiffli/platform/failure.h"

#include <cstddef>
#include <string>

struct DstDesign {
    TevXArray<TevStitch> stitches;
    std::string label;
};

// Reads a whole DST file from memory. The records are the truth: the header
// gives only the label. Stitch records give type 0, jumps type 1, colour
// changes type 2 with the next colour number (0..19, then 0 again).
// False, with a one-line reason, for a file shorter than the header, one
// without a single record, or one whose moves leave the 16-bit design range.
bool DecodeDst(const unsigned char* data, std::size_t size, DstDesign& design, Failure& failure);

// The same a run of stitches at a time, for a caller that looks at each run
// and lets it go: DecodeDst is one run of them all.
class DstStitchRuns {
public:
    // data must outlive the runs.
    DstStitchRuns(const unsigned char* data, std::size_t size) : m_data(data), m_size(size) {}

    // Adds up to n more stitches to stitches. False, with the failure as DecodeDst
    // gives it, when the file does not read; once every record is read,
    // Done() and no more stitches come.
    bool Next(TevXArray<TevStitch>& stitches, int n, Failure& failure);
    bool Done() const { return m_done; }

private:
    const unsigned char* m_data;
    std::size_t m_size;
    std::size_t m_offset = 0; // of the next record; 0 before the first run
    long m_x = 0, m_y = 0;
    unsigned char m_color = 0;
    bool m_any = false; // a stitch came
    bool m_done = false;
};

#endif
