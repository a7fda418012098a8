#ifndef SCHIFFLI_TESTS_PAT_PAT_FIXTURES_H
#define SCHIFFLI_TESTS_PAT_PAT_FIXTURES_H

#include "schiffli/host/tev_stitch.h"
#include "schiffli/host/tev_xarray.h"
#include "tests/support/test_files.h"

#include <ostream>
#include <string>
#include <vector>

// A stitch as one row: type, point, colour and machine record.
struct Row {
    int type;
    int x;
    int y;
    int color = 0;
    int code = 0;
    int arg1 = 0;
    int arg2 = 0;

    bool operator==(const Row& o) const {
        return type == o.type && x == o.x && y == o.y && color == o.color && code == o.code &&
               arg1 == o.arg1 && arg2 == o.arg2;
    }
};

inline std::ostream& operator<<(std::ostream& os, const Row& r) {
    return os << "{type " << r.type << " at (" << r.x << ", " << r.y << ") colour " << r.color
              << " record " << r.code << ' ' << r.arg1 << ' ' << r.arg2 << '}';
}

inline TevXArray<TevStitch> ListOf(const std::vector<Row>& rows) {
    TevXArray<TevStitch> list;
    for (const Row& r : rows) {
        TevStitch s;
        s.setPoint(TevCoord<short>(short(r.x), short(r.y)));
        s.setFlags(static_cast<unsigned char>(r.type));
        s.setColor(static_cast<unsigned char>(r.color));
        TevSaurer rec;
        rec.code = static_cast<unsigned char>(r.code);
        rec.arg1 = static_cast<short>(r.arg1);
        rec.arg2 = static_cast<short>(r.arg2);
        s.setSaurer(rec);
        list.add(s);
    }
    return list;
}

inline std::vector<Row> RowsOf(TevXArray<TevStitch>& list) {
    std::vector<Row> rows;
    for (int i = 0; i < list.length(); ++i) {
        const TevStitch& s = list[i];
        const TevSaurer rec = s.getSaurer();
        rows.push_back({s.getFlags(), s.getPoint().x, s.getPoint().y, s.getColor(), rec.code,
                        rec.arg1, rec.arg2});
    }
    return rows;
}

// The fixed records around every written body, spelled out here on purpose.
inline const Bytes& PatHeaderBytes() {
    static const Bytes b = FromHex("FF FF 00 A7 E5  FD 05 F5 E1 00  85 00 00 00 01");
    return b;
}
inline const Bytes& PatTrailerBytes() {
    static const Bytes b = FromHex("81 00 00 00 00  86 00 00 00 01  82 00 01 00 00"
                                   "84 00 00 00 01  81 00 00 00 00  81 00 00 00 00");
    return b;
}

inline Bytes PatFile(const std::string& bodyHex) {
    return Concat({PatHeaderBytes(), FromHex(bodyHex), PatTrailerBytes()});
}

#endif
