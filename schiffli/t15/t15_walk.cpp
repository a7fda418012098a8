/*
 * Feeds T15 records one by one through the converter's own record reader, so the state can be
 * inspected between them. Records must come in file order, since each builds on the modes and last
 * stitch before it.
 */
#include "schiffli/t15/t15_walk.h"

std::size_t FindT15Records(const unsigned char* data, std::size_t size) {
    const T15RecordSearch search = T15RecordSearchIn(size);
    if (search.from >= search.to)
        return 0;
    // A 261-byte file has just offset 256 tested.
    for (std::size_t i = search.from; i < search.to; ++i)
        if (IsT15CommandByte(data[i]))
            return i;
    return 0;
}

T15Walk::T15Walk() {
    m_converter.ResetT15Reader();
}

T15Walk::T15Walk(const CSaurerFile& settings) : m_converter(settings) {
    // The copy also brings the source's modes and colour, which must not leak into the walk.
    m_converter.ResetT15Reader();
}

void T15Walk::Step(const unsigned char* record, TevXArray<TevStitch>& stitches) {
    // Rewinding first makes each record overwrite the previous one; the second rewind lets the
    // reader start at its command byte.
    m_record.SeekToBegin();
    m_record.Write(record, kT15RecordSize);
    m_record.SeekToBegin();
    m_converter.ReadT15Record(m_record, stitches, m_index++);
}

void T15Walk::Finish(TevXArray<TevStitch>& stitches) {
    m_converter.RemoveTheUnusedLastStop(stitches);
}

// Outside borer sections every record that moves adds a stitch where the
// frame is; inside them the borer start follows every step.
T15State T15Walk::State(const TevXArray<TevStitch>& stitches) const {
    T15State state;
    state.jump = m_converter.m_bJumpMode != 0;
    state.code5 = m_converter.m_bCode5Mode != 0;
    state.borer = m_converter.m_bBorerActive != 0;
    state.color = m_converter.m_nColor;
    const int n = stitches.length();
    // Compensated jumps add no stitch, so the last stitch would lag behind here.
    if (state.borer)
        state.frame = m_converter.m_ptBorerStart;
    else if (n)
        state.frame = stitches[n - 1].getPoint();
    return state;
}
