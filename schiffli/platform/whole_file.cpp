#include "schiffli/platform/whole_file.h"

#include "schiffli/platform/atomic_file.h"
#include "schiffli/platform/file.h"
#include "schiffli/platform/file_exception.h"
#include "schiffli/platform/mem_file.h"

#include <cstdint>

bool ReadWholeFile(const wchar_t* path, CMemFile& mem) {
    CFile file;
    if (!file.Open(path, CFile::modeRead))
        return false;
    const std::uint64_t length = file.GetLength();
    if (length > SIZE_MAX)
        return false;
    unsigned char* data = mem.Resize(static_cast<std::size_t>(length));
    mem.Resize(file.Read(data, static_cast<std::size_t>(length)));
    return true;
}

bool CommitWholeFile(CAtomicFile& target, const CMemFile& mem) {
    try {
        target.Write(mem.Data(), mem.GetLength());
        target.Commit();
    } catch (const CFileException&) {
        return false;
    }
    return true;
}

bool ReplaceWholeFile(const wchar_t* path, const CMemFile& mem) {
    CAtomicFile target;
    return target.Open(path) && CommitWholeFile(target, mem);
}
