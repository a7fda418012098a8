#ifndef SCHIFFLI_TESTS_SUPPORT_SAURER_FILE_PROBE_H
#define SCHIFFLI_TESTS_SUPPORT_SAURER_FILE_PROBE_H

#include "schiffli/core/saurer_file.h"
#include "schiffli/platform/mem_file.h"
#include "schiffli/t15/t15_layout.h"
#include "tests/support/test_files.h"

#include <vector>

// Reaches the private fields and format steps of a converter, for tests
// only. The one definition every test binary shares.
struct CSaurerFileProbe {
    // Fields and settings.
    static void SetState(CSaurerFile& f, int value) {
        f.m_bPatBorer = f.m_bPatMode6 = f.m_bPatMode7 = f.m_nColor = value;
        f.m_bJumpMode = f.m_bCode5Mode = f.m_bBorerActive = f.m_bBorerStitchAdded = value;
        f.m_nPatBorerCode = f.m_nPatBorerParam = static_cast<unsigned char>(value);
        f.m_ptCurrent = f.m_ptBorerStart = f.m_ptBorerShift =
            TevCoord<short>(short(value), short(-value));
        for (unsigned& r : f.m_reserved)
            r = unsigned(value);
    }
    static bool SameFields(const CSaurerFile& a, const CSaurerFile& b) {
        for (int i = 0; i < 4; ++i)
            if (a.m_reserved[i] != b.m_reserved[i])
                return false;
        for (int i = 0; i < CSaurerFile::GetSettingCount(); ++i) {
            int first = 0, second = 0;
            a.GetSetting(CSaurerFile::GetSettingKey(i), first);
            b.GetSetting(CSaurerFile::GetSettingKey(i), second);
            if (first != second)
                return false;
        }
        return a.m_bPatBorer == b.m_bPatBorer && a.m_bPatMode6 == b.m_bPatMode6 &&
               a.m_bPatMode7 == b.m_bPatMode7 && a.m_nColor == b.m_nColor &&
               a.m_nPatBorerCode == b.m_nPatBorerCode && a.m_nPatBorerParam == b.m_nPatBorerParam &&
               a.m_bJumpMode == b.m_bJumpMode && a.m_bCode5Mode == b.m_bCode5Mode &&
               a.m_bBorerActive == b.m_bBorerActive && a.m_ptCurrent == b.m_ptCurrent &&
               a.m_ptBorerStart == b.m_ptBorerStart &&
               a.m_bBorerStitchAdded == b.m_bBorerStitchAdded &&
               a.m_ptBorerShift == b.m_ptBorerShift;
    }

    // The whole-file reader.
    static bool LoadWhole(CSaurerFile& f, const wchar_t* path, CMemFile& mem) {
        return f.LoadWhole(path, mem);
    }

    // T15 steps.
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

    // PAT steps.
    static unsigned char StitchCode(CSaurerFile& f, TevXArray<TevStitch>& list, int index) {
        CMemFile mem;
        return f.GetStitchCode(mem, list, index);
    }
    static int BorerParam(const CSaurerFile& f) { return f.m_nPatBorerParam; }
};

#endif
