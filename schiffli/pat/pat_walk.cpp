/*
 * Runs the reader on one record at a time through a small memory file, while the converter carries
 * colour and section flags between steps.
 */
#include "schiffli/pat/pat_walk.h"

void PatWalk::Step(const unsigned char* record, TevXArray<TevStitch>& stitches) {
    m_record.SeekToBegin();
    m_record.Write(record, kPatRecordSize);
    // Reading starts at the current position, which the write has moved past the record.
    m_record.SeekToBegin();
    m_converter.ReadPATNext(m_record, stitches, m_index++);
}

PatState PatWalk::State(const TevXArray<TevStitch>& stitches) const {
    PatState state;
    const int n = stitches.length();
    state.point = n ? stitches[n - 1].getPoint() : TevCoord<short>(0, 0);
    state.color = m_converter.m_nColor;
    state.borer = m_converter.m_bPatBorer != 0;
    state.section6 = m_converter.m_bPatMode6 != 0;
    state.section7 = m_converter.m_bPatMode7 != 0;
    state.borerParam = m_converter.m_nPatBorerParam;
    return state;
}
