#include "schiffli/core/saurer_file.h"

#include "schiffli/platform/atomic_file.h"
#include "schiffli/platform/mem_file.h"
#include "schiffli/platform/whole_file.h"

// Builds the whole file in memory, then replaces the target with it in one
// step: a failed save leaves an existing target as it was. The target is
// opened first, so that one that cannot be written costs no building.
int CSaurerFile::WriteWhole(const wchar_t* path, TevXArray<TevStitch>& stitches,
                            BodyWriter body) {
    CAtomicFile target;
    if (!target.Open(path))
        return 0;
    CMemFile mem;
    (this->*body)(mem, stitches);
    return mem.GetLength() != 0 && CommitWholeFile(target, mem) ? 1 : 0;
}

// Reads the whole file into memory, standing at its start; false when it
// cannot be opened or is empty.
bool CSaurerFile::LoadWhole(const wchar_t* path, CMemFile& mem) {
    return ReadWholeFile(path, mem) && mem.GetLength() != 0;
}
