#ifndef SCHIFFLI_TESTS_T15_SAURER_FILE_PROBE_H
#define SCHIFFLI_TESTS_T15_SAURER_FILE_PROBE_H

#include "schiffli/core/saurer_file.h"
#include "schiffli/t15/t15_layout.h"
#include "tests/support/test_files.h"

#include <vector>

// Reaches the private T15 steps of a converter, for tests only.
struct CSaurerFileProbe {
    static Bytes Coord(CSaurerFile& f, short dx, short dy) {
        T15Record r{};
        f.SaveT15Coord(r, dx, dy);
        return Bytes(r.bytes + 1, r.bytes + kT15RecordSize);
    }
    static void Split(CSaurerFile& f, short v, short& u, short& s, short& n) {
        f.SetT15Coord(v, u, s, n);
    }
    static std::vector<TevCoord<short>> Steps(CSaurerFile& f, int dx, int dy) {
        TevXArray<TevCoord<short>> list;
        f.SetT15Step(list, dx, dy);
        return std::vector<TevCoord<short>>(list.data(), list.data() + list.length());
    }
    static int Dts(CSaurerFile& f, double d) { return f.dts(d); }
    static TevCoord<int> DivPoint(CSaurerFile& f, TevCoord<int> v, double t) {
        return f.GetVectorDivPoint(v, t);
    }
    static void Decode(CSaurerFile& f, const Bytes& r, short& x, short& y, unsigned char& code) {
        f.GetT15xyc(r[0], r[1], r[2], r[3], x, y, code);
    }
};

#endif
