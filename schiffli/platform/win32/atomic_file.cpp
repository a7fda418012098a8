#include "schiffli/platform/atomic_file.h"

#include "schiffli/platform/file_error.h"
#include "schiffli/platform/leftovers.h"
#include "schiffli/platform/temp_name.h"
#include "schiffli/platform/win32/handle_io.h"
#include "schiffli/platform/win32/long_path.h"

#include <utility>

namespace {

// Attributes a replaced file keeps.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
constexpr unsigned kTempAttempts = 100;

// The folder part of a path with its last separator; empty for the current folder.
std::wstring folderOf(const std::wstring& path) {
    const std::size_t slash = path.find_last_of(L"\\/");
    if (slash != std::wstring::npos)
        return path.substr(0, slash + 1);
    return path.size() >= 2 && path[1] == L':' ? path.substr(0, 2) : std::wstring();
}

std::uint64_t nameSeed() {
    LARGE_INTEGER counter{};
    ::QueryPerformanceCounter(&counter);
    int local = 0;
    return std::uint64_t(counter.QuadPart) ^ std::uint64_t(::GetCurrentProcessId()) << 40 ^
           std::uint64_t(::GetCurrentThreadId()) << 20 ^
           std::uint64_t(reinterpret_cast<std::uintptr_t>(&local));
}

std::wstring widen(const std::string& ascii) {
    return std::wstring(ascii.begin(), ascii.end());
}

} // namespace

CAtomicFile::~CAtomicFile() {
    Abandon();
}

bool CAtomicFile::Open(const wchar_t* target) {
    Abandon();
    m_error.clear();
    const std::wstring path = LongPath(target);
    const DWORD existing = ::GetFileAttributesW(path.c_str());
    if (existing != INVALID_FILE_ATTRIBUTES && (existing & FILE_ATTRIBUTE_DIRECTORY))
        m_error = FileError::IsFolder;
    // A read-only file is one that cannot be written, as a plain create would find.
    else if (existing != INVALID_FILE_ATTRIBUTES && (existing & FILE_ATTRIBUTE_READONLY))
        m_error = std::make_error_code(std::errc::permission_denied);
    FileIdentity replaced;
    if (!m_error && existing != INVALID_FILE_ATTRIBUTES && IdentityOf(path.c_str(), replaced) &&
        !CAtomicFileGroup::MayReplace(replaced))
        m_error = FileError::Guarded;
    if (m_error)
        return false;
    const DWORD kept = existing == INVALID_FILE_ATTRIBUTES ? 0 : existing & kKeptAttributes;
    const DWORD attributes = kept ? kept : FILE_ATTRIBUTE_NORMAL;
    const std::wstring folder = folderOf(path);
    const std::uint64_t seed = nameSeed();
    LeftoverLock lock;
    for (unsigned attempt = 0; attempt < kTempAttempts; ++attempt) {
        const std::wstring temp = folder + widen(TempFileName(seed, attempt));
        // Shared for deletion, so that an interrupted program can remove it while open.
        const HANDLE h = ::CreateFileW(temp.c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr,
                                       CREATE_NEW, attributes, nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            BY_HANDLE_FILE_INFORMATION info;
            if (::GetFileInformationByHandle(h, &info))
                CAtomicFileGroup::Made(
                    {std::uint64_t(info.dwVolumeSerialNumber),
                     std::uint64_t(info.nFileIndexHigh) << 32 | info.nFileIndexLow});
            m_handle = reinterpret_cast<std::intptr_t>(h);
            m_target = path;
            m_temp = temp;
            m_leftover = lock.Add(temp); // should this throw, the destructor removes the file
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

bool CAtomicFile::Write(const void* buffer, std::size_t count) {
    m_error = WriteAll(AsHandle(m_handle), buffer, count) ? std::error_code() : LastSystemError();
    return !m_error;
}

// Windows cannot start a flush without waiting for it: a part is only written.
bool CAtomicFile::WritePart(const void* buffer, std::size_t count) {
    return Write(buffer, count);
}

bool CAtomicFile::WriteAt(std::uint64_t offset, const void* buffer, std::size_t count) {
    const HANDLE handle = AsHandle(m_handle);
    LARGE_INTEGER at;
    at.QuadPart = LONGLONG(offset);
    const LARGE_INTEGER none{};
    const bool written = ::SetFilePointerEx(handle, at, nullptr, FILE_BEGIN) &&
                         WriteAll(handle, buffer, count) &&
                         ::SetFilePointerEx(handle, none, nullptr, FILE_END);
    m_error = written ? std::error_code() : LastSystemError();
    return written;
}

// Write-through: the rename is on disk, folder entry included, when it returns.
bool CAtomicFile::Commit() {
    if (CAtomicFileGroup* group = CAtomicFileGroup::Current()) {
        group->Take(*this);
        return true;
    }
    std::error_code cause;
    if (!::FlushFileBuffers(AsHandle(m_handle)))
        cause = LastSystemError();
    m_error = Replace(cause);
    return !m_error;
}

std::error_code CAtomicFile::Replace(std::error_code cause) {
    const HANDLE h = AsHandle(m_handle);
    m_handle = -1;
    if (!::CloseHandle(h) && !cause)
        cause = LastSystemError();
    if (!cause) {
        LeftoverLock lock;
        if (!::MoveFileExW(m_temp.c_str(), m_target.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            cause = LastSystemError();
        else
            lock.Forget(std::exchange(m_leftover, 0));
    }
    if (cause) {
        Abandon();
        return cause;
    }
    m_temp.clear();
    return {};
}

// Windows has no flush of a whole volume short of administrator rights: each
// file is flushed as one committed alone.
std::vector<std::error_code> CAtomicFileGroup::Commit() {
    std::vector<std::error_code> causes(m_files.size());
    for (std::size_t i = 0; i < m_files.size(); ++i) {
        CAtomicFile& file = *m_files[i];
        if (!::FlushFileBuffers(AsHandle(file.m_handle)))
            causes[i] = LastSystemError();
        causes[i] = file.Replace(causes[i]);
    }
    m_files.clear();
    return causes;
}

void CAtomicFile::Abandon() {
    if (m_handle != -1)
        ::CloseHandle(AsHandle(m_handle));
    m_handle = -1;
    LeftoverLock lock;
    if (!m_temp.empty())
        ::DeleteFileW(m_temp.c_str());
    m_temp.clear();
    lock.Forget(std::exchange(m_leftover, 0));
}
