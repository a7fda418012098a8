#include "schiffli/core/saurer_file.h"

// A marker stitch stands at the point of the last stitch, or at (0, 0).
void CSaurerFile::AddExtraCode(TevXArray<TevStitch>& stitches, unsigned char type,
                               unsigned char code) {
    TevStitch s;
    const int n = stitches.length();
    s.setPoint(n ? stitches[n - 1].getPoint() : TevCoord<short>(0, 0));
    s.setFlags(type);
    s.setColor(static_cast<unsigned char>(m_nColor));
    TevSaurer record;
    record.code = code;
    s.setSaurer(record);
    stitches.add(s);
}

void CSaurerFile::AddExtraBorerCode(TevXArray<TevStitch>& stitches, unsigned char type,
                                    unsigned char code) {
    AddExtraCode(stitches, type, code);
    TevStitch& marker = stitches[stitches.length() - 1];
    TevSaurer record = marker.getSaurer();
    const auto high = static_cast<unsigned>(static_cast<unsigned short>(record.arg1)) & 0xFF00u;
    record.arg1 = static_cast<short>(high | m_nPatBorerParam);
    marker.setSaurer(record);
}
