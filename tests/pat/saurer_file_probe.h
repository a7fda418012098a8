#ifndef SCHIFFLI_TESTS_PAT_SAURER_FILE_PROBE_H
#define SCHIFFLI_TESTS_PAT_SAURER_FILE_PROBE_H

#include "schiffli/core/saurer_file.h"
#include "schiffli/platform/mem_file.h"

// Reaches the PAT steps of a converter, for tests only.
struct CSaurerFileProbe {
    static unsigned char StitchCode(CSaurerFile& f, TevXArray<TevStitch>& list, int index) {
        CMemFile mem;
        return f.GetStitchCode(mem, list, index);
    }
    static int BorerParam(const CSaurerFile& f) { return f.m_nPatBorerParam; }
};

#endif
