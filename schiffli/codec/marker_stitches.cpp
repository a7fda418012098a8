#include "schiffli/codec/marker_stitches.h"

void AddExtraCode(TevXArray<TevStitch>& stitches, unsigned char type, unsigned char code,
                  int color) {
    TevStitch s;
    const int n = stitches.length();
    s.setPoint(n ? stitches[n - 1].getPoint() : TevCoord<short>(0, 0));
    s.setFlags(type);
    s.setColor(static_cast<unsigned char>(color));
    TevSaurer record;
    record.code = code;
    s.setSaurer(record);
    stitches.add(s);
}

void AddExtraBorerCode(TevXArray<TevStitch>& stitches, unsigned char type, unsigned char code,
                       int color, unsigned char borerParam) {
    AddExtraCode(stitches, type, code, color);
    TevStitch& marker = stitches[stitches.length() - 1];
    TevSaurer record = marker.getSaurer();
    const auto high = static_cast<unsigned>(static_cast<unsigned short>(record.arg1)) & 0xFF00u;
    record.arg1 = static_cast<short>(high | borerParam);
    marker.setSaurer(record);
}
