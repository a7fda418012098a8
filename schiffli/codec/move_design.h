#ifndef SCHIFFLI_CODEC_MOVE_DESIGN_H
#define SCHIFFLI_CODEC_MOVE_DESIGN_H

#include "schiffli/codec/move_record.h"
#include "schiffli/host/tev_stitch.h"
#include "schiffli/host/tev_xarray.h"

#include <string>

// Builds the host's stitch list from move records, as the DST reader does:
// stitches type 0, jumps type 1, colour changes type 2 with the next colour
// number (0..19, then 0 again), stops type 3, and a trim as kTrimJumps
// jumps, the last of them making its move. Design y points down.
class MoveDesign {
public:
    // yUp: the file's y axis points up, as in EXP and JEF.
    MoveDesign(TevXArray<TevStitch>& out, bool yUp) : m_out(out), m_yUp(yUp) {}

    // False when the record leaves the 16-bit design range; nothing is
    // added then.
    bool Add(const MoveRecord& record);

    // The cause of a failed Add, for the record at offset.
    static std::string RangeError(std::size_t offset);

private:
    void Put(unsigned char type);

    TevXArray<TevStitch>& m_out;
    bool m_yUp;
    long m_x = 0, m_y = 0; // design terms
    unsigned char m_color = 0;
};

#endif
