#include "schiffli/platform/whole_file.h"

#include "schiffli/platform/atomic_file.h"
#include "schiffli/platform/file.h"
#include "schiffli/platform/file_error.h"
#include "schiffli/platform/file_exception.h"
#include "schiffli/platform/mem_file.h"

#include <cstdint>

bool ReadWholeFile(const wchar_t* path, CMemFile& mem, std::error_code& cause) {
    CFile file;
    if (!file.Open(path, CFile::modeRead)) {
        cause = file.Error();
        return false;
    }
    const std::uint64_t length = file.GetLength();
    if (length > SIZE_MAX) {
        cause = FileError::TooLarge;
        return false;
    }
    const auto size = static_cast<std::size_t>(length);
    if (file.Read(mem.Resize(size), size) != size) {
        mem.Close();
        cause = FileError::ShortRead;
        return false;
    }
    return true;
}

bool CommitWholeFile(CAtomicFile& target, const CMemFile& mem, std::error_code& cause) {
    try {
        target.Write(mem.Data(), mem.GetLength());
        target.Commit();
    } catch (const CFileException& e) {
        target.Abandon();
        cause = e.Cause();
        return false;
    }
    return true;
}

bool ReplaceWholeFile(const wchar_t* path, const CMemFile& mem, std::error_code& cause) {
    CAtomicFile target;
    if (!target.Open(path)) {
        cause = target.Error();
        return false;
    }
    return CommitWholeFile(target, mem, cause);
}
