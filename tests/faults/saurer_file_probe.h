#ifndef SCHIFFLI_TESTS_FAULTS_SAURER_FILE_PROBE_H
#define SCHIFFLI_TESTS_FAULTS_SAURER_FILE_PROBE_H

#include "schiffli/core/saurer_file.h"
#include "schiffli/platform/mem_file.h"

// The converter's whole-file reader, for tests only.
struct CSaurerFileProbe {
    static bool LoadWhole(CSaurerFile& f, const wchar_t* path, CMemFile& mem) {
        return f.LoadWhole(path, mem);
    }
};

#endif
