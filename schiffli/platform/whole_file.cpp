#include "schiffli/platform/whole_file.h"

#include "schiffli/platform/atomic_file.h"
#include "schiffli/platform/file.h"
#include "schiffli/platform/file_error.h"
#include "schiffli/platform/mem_file.h"

#include <cstdint>

namespace {

// Storage of the exact length, from either kind of buffer.
unsigned char* sized(CMemFile& mem, std::size_t size) {
    return mem.Resize(size);
}
unsigned char* sized(std::string& bytes, std::size_t size) {
    bytes.resize(size);
    return reinterpret_cast<unsigned char*>(bytes.data());
}
void release(CMemFile& mem) {
    mem.Close();
}
void release(std::string& bytes) {
    std::string().swap(bytes);
}

template <typename Buffer>
bool readWhole(const wchar_t* path, Buffer& buffer, std::error_code& cause) {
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
    if (file.Read(sized(buffer, size), size) != size) {
        release(buffer);
        cause = FileError::ShortRead;
        return false;
    }
    return true;
}

} // namespace

bool ReadWholeFile(const wchar_t* path, CMemFile& mem, std::error_code& cause) {
    return readWhole(path, mem, cause);
}

bool ReadWholeFile(const wchar_t* path, std::string& bytes, std::error_code& cause) {
    return readWhole(path, bytes, cause);
}

bool CommitWholeFile(CAtomicFile& target, const CMemFile& mem, std::error_code& cause) {
    if (target.Write(mem.Data(), mem.GetLength()) && target.Commit())
        return true;
    target.Abandon();
    cause = target.Error();
    return false;
}

bool ReplaceWholeFile(const wchar_t* path, const CMemFile& mem, std::error_code& cause) {
    CAtomicFile target;
    if (!target.Open(path)) {
        cause = target.Error();
        return false;
    }
    return CommitWholeFile(target, mem, cause);
}
