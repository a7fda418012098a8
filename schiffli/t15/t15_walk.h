#ifndef SCHIFFLI_T15_T15_WALK_H
#define SCHIFFLI_T15_T15_WALK_H

#include "schiffli/core/saurer_file.h"
#include "schiffli/platform/mem_file.h"
#include "schiffli/t15/t15_layout.h"

#include <cstddef>

// Where readers look for the first record of a file of `size` bytes: the
// first record start byte in [from, to) is the command byte of the first
// record. Nothing is found when the range is empty.
struct T15RecordSearch {
    std::size_t from;
    std::size_t to;
};

// From the search start on, up to where a whole record still fits behind a
// start byte.
constexpr T15RecordSearch T15RecordSearchIn(std::size_t size) {
    const std::size_t from = kT15RecordSearchStart;
    return {from, size > from + kT15RecordSize ? size - kT15RecordSize : from};
}

// The offset of the first record, or 0 when there is none (the search starts
// well behind 0).
std::size_t FindT15Records(const unsigned char* data, std::size_t size);

// Records whose command byte is padding or the end record are skipped: they
// neither add a stitch nor switch a state.
constexpr bool IsSkippedT15Record(unsigned char command) {
    return command == kT15PaddingByte || command == kT15EndRecord.bytes[0];
}

// What the T15 reader holds between two records.
struct T15State {
    bool jump = true;
    bool code5 = true;
    bool borer = false;
    int color = 0;
    // Where the steps so far have taken the frame, in design terms, the
    // borer offset included.
    TevCoord<short> frame;
};

// The T15 reader taken one record at a time, for those that look at each
// record and the state it leaves (dump, check, tests). Every record goes the
// way Read takes those its fast path leaves alone, so walking a file's whole
// records from the first one on, then Finish, gives the stitches that Read
// gives.
class T15Walk {
public:
    // A converter of its own, in the state a read starts from.
    T15Walk();
    // The same with the settings of `settings`, which decide the borer
    // compensation.
    explicit T15Walk(const CSaurerFile& settings);

    // Reads one record of kT15RecordSize bytes; its stitches go to the end
    // of the list, which holds at least the last stitch given before.
    void Step(const unsigned char* record, TevXArray<TevStitch>& stitches);

    // What Read does behind the last record: the file's closing stop goes.
    void Finish(TevXArray<TevStitch>& stitches);

    T15State State(const TevXArray<TevStitch>& stitches) const;

private:
    CSaurerFile m_converter;
    CMemFile m_record;
    int m_index = 0;
};

#endif
