#include "schiffli/platform/atomic_file.h"

#include "schiffli/platform/file_exception.h"

#include <windows.h>

namespace {

HANDLE asHandle(std::intptr_t h) {
    return reinterpret_cast<HANDLE>(h);
}

// Attributes a replaced file keeps.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

std::wstring tempName(const std::wstring& target, unsigned attempt) {
    return target + L'.' + std::to_wstring(::GetCurrentProcessId()) + L'.' +
           std::to_wstring(::GetTickCount() + attempt);
}

} // namespace

CAtomicFile::~CAtomicFile() {
    Abandon();
}

bool CAtomicFile::Open(const wchar_t* target) {
    Abandon();
    const DWORD existing = ::GetFileAttributesW(target);
    // A read-only file is one that cannot be written, like a plain create would find.
    if (existing != INVALID_FILE_ATTRIBUTES &&
        (existing & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)))
        return false;
    const DWORD attributes = existing == INVALID_FILE_ATTRIBUTES
                                 ? FILE_ATTRIBUTE_NORMAL
                                 : (existing & kKeptAttributes) | FILE_ATTRIBUTE_NORMAL;
    const std::wstring base(target);
    for (unsigned attempt = 0; attempt < 64; ++attempt) {
        const std::wstring temp = tempName(base, attempt);
        const HANDLE h =
            ::CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, attributes, nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            m_handle = reinterpret_cast<std::intptr_t>(h);
            m_target = base;
            m_temp = temp;
            return true;
        }
        const DWORD error = ::GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
            return false;
    }
    return false;
}

void CAtomicFile::Write(const void* buffer, std::size_t count) {
    std::size_t done = 0;
    const auto* p = static_cast<const char*>(buffer);
    while (done < count) {
        const std::size_t left = count - done;
        DWORD n = 0;
        if (!::WriteFile(asHandle(m_handle), p + done,
                         left > 0x40000000u ? 0x40000000u : DWORD(left), &n, nullptr) ||
            n == 0)
            throw CFileException("write failed");
        done += n;
    }
}

void CAtomicFile::Commit() {
    const HANDLE h = asHandle(m_handle);
    m_handle = -1;
    const bool flushed = ::FlushFileBuffers(h) != 0;
    const bool closed = ::CloseHandle(h) != 0;
    if (!flushed || !closed ||
        !::MoveFileExW(m_temp.c_str(), m_target.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        throw CFileException("replace failed");
    m_temp.clear();
}

void CAtomicFile::Abandon() {
    if (m_handle != -1)
        ::CloseHandle(asHandle(m_handle));
    m_handle = -1;
    if (!m_temp.empty())
        ::DeleteFileW(m_temp.c_str());
    m_temp.clear();
}
