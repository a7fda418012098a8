#ifndef SCHIFFLI_T15_T15_READER_H
#define SCHIFFLI_T15_T15_READER_H

#include "schiffli/codec/decode_failure.h"
#include "schiffli/host/tev_coord.h"
#include "schiffli/host/tev_stitch.h"
#include "schiffli/host/tev_xarray.h"
#include "schiffli/t15/t15_record_search.h"
#include "schiffli/t15/t15_settings.h"

#include <cstddef>

// What the T15 reader holds between two records: the machine's states, the
// colour, and inside a borer section where it started and how far the
// jumps in it moved.
struct T15ReaderState {
    int jump = 1;
    int code5 = 1;
    int borer = 0;
    int color = 0;
    int borerStitchAdded = 0;
    TevCoord<short> borerStart;
    TevCoord<short> borerShift;
};

// The states after a record, as those that look at each record show them.
struct T15State {
    bool jump = true;
    bool code5 = true;
    bool borer = false;
    int color = 0;
    // Where the steps so far have taken the frame, in design terms, the
    // borer offset included.
    TevCoord<short> frame;
};

// The T15 reader one record at a time. DecodeT15 is this walk over a file's
// whole records from the first one on, then Finish; it only takes runs of
// plain steps a faster way.
class T15Reader {
public:
    // The settings decide the borer compensation.
    explicit T15Reader(const T15Settings& settings) : m_settings(settings) {}

    // Reads one record of kT15RecordSize bytes; its stitches go to the end
    // of the list, which holds at least the last stitch given before.
    void Step(const unsigned char* record, TevXArray<TevStitch>& stitches);

    // What a read does behind the last record: the file's closing stop goes.
    static void Finish(TevXArray<TevStitch>& stitches);

    const T15ReaderState& Held() const { return m_state; }
    T15State State(const TevXArray<TevStitch>& stitches) const;

private:
    bool ApplyT15Code(TevXArray<TevStitch>& stitches, TevStitch& s, unsigned char code,
                      const TevCoord<short>& d);
    bool CompensateT15Borer(TevXArray<TevStitch>& stitches, TevStitch& s, const TevCoord<short>& d);
    TevCoord<short> BorerT15NeedlePoint() const;

    T15Settings m_settings;
    T15ReaderState m_state;
};

// The code and the step of a record from its four bytes.
void GetT15xyc(unsigned char command, unsigned char a, unsigned char b, unsigned char c, short& x,
               short& y, unsigned char& code);

// Adds the stitches of a whole T15 file to the list; 1 when it holds any,
// else 0, with failure telling where a damaged file goes wrong.
int DecodeT15(const unsigned char* data, std::size_t size, TevXArray<TevStitch>& stitches,
              const T15Settings& settings, DecodeFailure& failure);

#endif
