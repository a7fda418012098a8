#ifndef SCHIFFLI_T15_T15_WRITER_H
#define SCHIFFLI_T15_T15_WRITER_H

#include "schiffli/codec/long_move.h"
#include "schiffli/host/tev_coord.h"
#include "schiffli/host/tev_stitch.h"
#include "schiffli/host/tev_xarray.h"
#include "schiffli/t15/t15_layout.h"
#include "schiffli/t15/t15_settings.h"

class ByteSink;

// What the T15 writer holds between two stitches: the machine's states as
// the records so far leave them, and the last point written.
struct T15WriterState {
    int jump = 1;
    int code5 = 1;
    int borer = 0;
    TevCoord<short> current;
};

// The whole T15 file of a design, written to out, which is not finished. An
// ordinary stitch longer than one step travels by jumps, or with Split is
// stitched in its steps (outside borer sections, where it travels).
void EncodeT15(ByteSink& out, const TevXArray<TevStitch>& stitches, const T15Settings& settings,
               LongStitch longStitch = LongStitch::Travel);

// The writer's steps, for EncodeT15.
class T15Writer {
public:
    T15Writer(ByteSink& out, const T15Settings& settings, LongStitch longStitch)
        : m_out(out), m_settings(settings), m_longStitch(longStitch) {}

    void WriteT15Body(const TevXArray<TevStitch>& stitches);

private:
    using Steps = TevXArray<TevCoord<short>>;

    void SaveT15Header();
    void WriteT15Record(unsigned char code, short dx, short dy);
    void SetT15State(int& state, int value, unsigned char code);
    void SaveT15Trailer();
    // One step list serves the whole file, so writing allocates nothing per stitch.
    void SaveT15Record(const TevXArray<TevStitch>& stitches, int index, Steps& steps);
    void SaveT15Steps(const Steps& steps, unsigned char lastCode);
    void SaveT15SplitSteps(const Steps& steps);
    void SaveT15BorerOffsetReset(unsigned char type, Steps& steps);
    void SaveT15PrepareStop(unsigned char type);
    void SaveT15SetNeedlesBefore(unsigned char type, int steps);
    void SaveT15BorerAfter(unsigned char type, Steps& steps);
    void SaveT15BorerOffset(unsigned char type, Steps& steps);
    void SaveT15SetNeedlesAfter(unsigned char type);
    void SaveT15EmptyStitchesAfterStop(unsigned char type);

    ByteSink& m_out;
    const T15Settings& m_settings;
    LongStitch m_longStitch;
    T15WriterState m_state;
};

#endif
