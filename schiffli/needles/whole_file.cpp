/*
 * Moves whole files between disk and a memory file, reading in one call and writing through an
 * atomic file that takes effect on commit.
 */
#include "schiffli/needles/whole_file.h"

#include "schiffli/platform/atomic_file.h"
#include "schiffli/platform/file.h"
#include "schiffli/platform/file_exception.h"
#include "schiffli/platform/mem_file.h"

#include <cstdint>

namespace needles_io {

bool ReadWholeFile(const std::wstring& name, CMemFile& mem) {
    CFile file;
    if (!file.Open(name.c_str(), CFile::modeRead))
        return false;
    const std::uint64_t length = file.GetLength();
    // Where size_t is narrower than 64 bits, the casts below would cut a larger length short.
    if (length > SIZE_MAX)
        throw CFileException("file too large");
    unsigned char* data = mem.Resize(static_cast<std::size_t>(length));
    // A file that shrank after it was measured gives what it still holds.
    mem.Resize(file.Read(data, static_cast<std::size_t>(length)));
    return true;
}

bool ReplaceWholeFile(const std::wstring& name, const CMemFile& mem) {
    CAtomicFile target;
    if (!target.Open(name.c_str()))
        return false;
    // Faults in writing or committing become false, the same answer as a failed open; other
    // exceptions pass through.
    try {
        target.Write(mem.Data(), mem.GetLength());
        target.Commit();
    } catch (const CFileException&) {
        return false;
    }
    return true;
}

} // namespace needles_io
