#include "schiffli/platform/atomic_file.h"

#include "schiffli/platform/file_error.h"
#include "schiffli/platform/file_exception.h"
#include "schiffli/platform/win32/handle_io.h"

namespace {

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
    m_error.clear();
    const std::wstring path(target);
    const DWORD existing = ::GetFileAttributesW(target);
    if (existing != INVALID_FILE_ATTRIBUTES && (existing & FILE_ATTRIBUTE_DIRECTORY))
        m_error = FileError::IsFolder;
    // A read-only file is one that cannot be written, as a plain create would find.
    else if (existing != INVALID_FILE_ATTRIBUTES && (existing & FILE_ATTRIBUTE_READONLY))
        m_error = std::make_error_code(std::errc::permission_denied);
    if (m_error)
        return false;
    const DWORD kept = existing == INVALID_FILE_ATTRIBUTES ? 0 : existing & kKeptAttributes;
    const DWORD attributes = kept ? kept : FILE_ATTRIBUTE_NORMAL;
    for (unsigned attempt = 0; attempt < 64; ++attempt) {
        const std::wstring temp = tempName(path, attempt);
        const HANDLE h =
            ::CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, attributes, nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            m_handle = reinterpret_cast<std::intptr_t>(h);
            m_target = path;
            m_temp = temp;
            return true;
        }
        const DWORD error = ::GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
            m_error = Win32Cause(error);
            return false;
        }
    }
    m_error = Win32Cause(ERROR_FILE_EXISTS);
    return false;
}

void CAtomicFile::Write(const void* buffer, std::size_t count) {
    if (!WriteAll(AsHandle(m_handle), buffer, count))
        throw CFileException("write failed", LastSystemError());
}

// Write-through: the rename is on disk, folder entry included, when it returns.
void CAtomicFile::Commit() {
    const HANDLE h = AsHandle(m_handle);
    m_handle = -1;
    std::error_code cause;
    if (!::FlushFileBuffers(h))
        cause = LastSystemError();
    if (!::CloseHandle(h) && !cause)
        cause = LastSystemError();
    if (!cause && !::MoveFileExW(m_temp.c_str(), m_target.c_str(),
                                 MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        cause = LastSystemError();
    if (cause)
        throw CFileException("replace failed", cause);
    m_temp.clear();
}

void CAtomicFile::Abandon() {
    if (m_handle != -1)
        ::CloseHandle(AsHandle(m_handle));
    m_handle = -1;
    if (!m_temp.empty())
        ::DeleteFileW(m_temp.c_str());
    m_temp.clear();
}
