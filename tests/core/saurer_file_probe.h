#ifndef SCHIFFLI_TESTS_CORE_SAURER_FILE_PROBE_H
#define SCHIFFLI_TESTS_CORE_SAURER_FILE_PROBE_H

#include "schiffli/core/saurer_file.h"

// Reads the private fields of a converter, for tests only.
struct CSaurerFileProbe {
    static int Setting(const CSaurerFile& f, int index) { return f.LoadSetting(index); }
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
        for (int i = 0; i < CSaurerFile::GetSettingCount(); ++i)
            if (a.LoadSetting(i) != b.LoadSetting(i))
                return false;
        return a.m_bPatBorer == b.m_bPatBorer && a.m_bPatMode6 == b.m_bPatMode6 &&
               a.m_bPatMode7 == b.m_bPatMode7 && a.m_nColor == b.m_nColor &&
               a.m_nPatBorerCode == b.m_nPatBorerCode && a.m_nPatBorerParam == b.m_nPatBorerParam &&
               a.m_bJumpMode == b.m_bJumpMode && a.m_bCode5Mode == b.m_bCode5Mode &&
               a.m_bBorerActive == b.m_bBorerActive && a.m_ptCurrent == b.m_ptCurrent &&
               a.m_ptBorerStart == b.m_ptBorerStart &&
               a.m_bBorerStitchAdded == b.m_bBorerStitchAdded && a.m_ptBorerShift == b.m_ptBorerShift;
    }
};

#endif
