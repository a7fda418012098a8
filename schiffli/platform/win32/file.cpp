#include "schiffli/platform/file.h"

#include "schiffli/platform/file_exception.h"

#include <windows.h>

namespace {

HANDLE asHandle(std::intptr_t h) {
    return reinterpret_cast<HANDLE>(h);
}

// ReadFile and WriteFile take at most a DWORD per call.
DWORD chunk(std::size_t left) {
    return left > 0x40000000u ? 0x40000000u : DWORD(left);
}

} // namespace

CFile::~CFile() {
    Close();
}

bool CFile::Open(const wchar_t* path, unsigned flags) {
    Close();
    const DWORD access = (flags & modeWrite) ? GENERIC_WRITE : GENERIC_READ;
    const DWORD creation = (flags & modeCreate) ? CREATE_ALWAYS : OPEN_EXISTING;
    // Readers let others replace or remove the file meanwhile, as on POSIX.
    const DWORD share = (flags & modeWrite)
                            ? FILE_SHARE_READ
                            : FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    const HANDLE h =
        ::CreateFileW(path, access, share, nullptr, creation, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    m_handle = reinterpret_cast<std::intptr_t>(h);
    return true;
}

std::size_t CFile::Read(void* buffer, std::size_t count) {
    std::size_t done = 0;
    auto* p = static_cast<char*>(buffer);
    while (done < count) {
        DWORD n = 0;
        if (!::ReadFile(asHandle(m_handle), p + done, chunk(count - done), &n, nullptr))
            throw CFileException("read failed");
        if (n == 0)
            break;
        done += n;
    }
    return done;
}

void CFile::Write(const void* buffer, std::size_t count) {
    std::size_t done = 0;
    const auto* p = static_cast<const char*>(buffer);
    while (done < count) {
        DWORD n = 0;
        if (!::WriteFile(asHandle(m_handle), p + done, chunk(count - done), &n, nullptr) || n == 0)
            throw CFileException("write failed");
        done += n;
    }
}

std::uint64_t CFile::GetLength() const {
    LARGE_INTEGER size;
    if (m_handle == -1 || !::GetFileSizeEx(asHandle(m_handle), &size))
        throw CFileException("no file length");
    return std::uint64_t(size.QuadPart);
}

void CFile::Close() {
    if (m_handle != -1)
        ::CloseHandle(asHandle(m_handle));
    m_handle = -1;
}

bool CFile::GetStatus(const wchar_t* path) {
    return ::GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}
