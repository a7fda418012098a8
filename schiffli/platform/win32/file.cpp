#include "schiffli/platform/file.h"

#include "schiffli/platform/file_error.h"
#include "schiffli/platform/file_exception.h"
#include "schiffli/platform/win32/handle_io.h"
#include "schiffli/platform/win32/long_path.h"

CFile::~CFile() {
    Close();
}

bool CFile::Open(const wchar_t* path, unsigned flags) {
    Close();
    m_error.clear();
    const std::wstring name = LongPath(path);
    const bool reading = !(flags & (modeWrite | modeCreate));
    const DWORD attributes = ::GetFileAttributesW(name.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        m_error = FileError::IsFolder;
        return false;
    }
    const DWORD access = (flags & modeWrite) ? GENERIC_WRITE : GENERIC_READ;
    const DWORD creation = (flags & modeCreate) ? CREATE_ALWAYS : OPEN_EXISTING;
    // Readers let others replace or remove the file meanwhile, as on POSIX.
    const DWORD share = (flags & modeWrite)
                            ? FILE_SHARE_READ
                            : FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    const HANDLE h = ::CreateFileW(name.c_str(), access, share, nullptr, creation,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        m_error = LastSystemError();
        return false;
    }
    // A console, a pipe or a device is no file to read whole.
    if (reading && ::GetFileType(h) != FILE_TYPE_DISK) {
        ::CloseHandle(h);
        m_error = FileError::NotRegular;
        return false;
    }
    m_handle = reinterpret_cast<std::intptr_t>(h);
    return true;
}

std::size_t CFile::Read(void* buffer, std::size_t count) {
    std::size_t done = 0;
    auto* p = static_cast<char*>(buffer);
    while (done < count) {
        DWORD n = 0;
        if (!::ReadFile(AsHandle(m_handle), p + done, IoChunk(count - done), &n, nullptr))
            throw CFileException("read failed", LastSystemError());
        if (n == 0)
            break;
        done += n;
    }
    return done;
}

void CFile::Write(const void* buffer, std::size_t count) {
    if (!WriteAll(AsHandle(m_handle), buffer, count))
        throw CFileException("write failed", LastSystemError());
}

std::uint64_t CFile::GetLength() const {
    LARGE_INTEGER size;
    if (m_handle == -1 || !::GetFileSizeEx(AsHandle(m_handle), &size))
        throw CFileException("no file length", LastSystemError());
    return std::uint64_t(size.QuadPart);
}

void CFile::Seek(std::uint64_t offset) {
    LARGE_INTEGER to;
    to.QuadPart = LONGLONG(offset);
    if (!::SetFilePointerEx(AsHandle(m_handle), to, nullptr, FILE_BEGIN))
        throw CFileException("seek failed", LastSystemError());
}

void CFile::Close() {
    if (m_handle != -1)
        ::CloseHandle(AsHandle(m_handle));
    m_handle = -1;
}

bool CFile::GetStatus(const wchar_t* path) {
    return ::GetFileAttributesW(LongPath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}
