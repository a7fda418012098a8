#include "schiffli/core/saurer_file.h"

#include "schiffli/platform/atomic_file.h"
#include "schiffli/platform/file.h"
#include "schiffli/platform/file_exception.h"
#include "schiffli/platform/mem_file.h"

// Builds the whole file in memory, then replaces the target with it in one
// step: a failed save leaves an existing target as it was.
int CSaurerFile::WriteWhole(const wchar_t* path, TevXArray<TevStitch>& stitches,
                            BodyWriter body) {
    CAtomicFile target;
    if (!target.Open(path))
        return 0;
    CMemFile mem;
    (this->*body)(mem, stitches);
    if (mem.GetLength() == 0)
        return 0;
    try {
        target.Write(mem.Data(), mem.GetLength());
        target.Commit();
    } catch (const CFileException&) {
        return 0;
    }
    return 1;
}

// Reads the whole file into memory, standing at its start; false when it
// cannot be opened or is empty.
bool CSaurerFile::LoadWhole(const wchar_t* path, CMemFile& mem) {
    CFile file;
    if (!file.Open(path, CFile::modeRead))
        return false;
    const std::uint64_t length = file.GetLength();
    if (length == 0 || length > SIZE_MAX)
        return false;
    unsigned char* data = mem.Resize(static_cast<std::size_t>(length));
    // A file that shrank after it was measured gives what it still holds.
    const std::size_t got = file.Read(data, static_cast<std::size_t>(length));
    mem.Resize(got);
    return got != 0;
}
