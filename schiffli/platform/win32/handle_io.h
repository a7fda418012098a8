#ifndef SCHIFFLI_PLATFORM_WIN32_HANDLE_IO_H
#define SCHIFFLI_PLATFORM_WIN32_HANDLE_IO_H

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <system_error>

#include <windows.h>

// The platform classes keep their handle as an integer, -1 when closed,
// which is INVALID_HANDLE_VALUE too.
inline HANDLE AsHandle(std::intptr_t h) {
    return reinterpret_cast<HANDLE>(h);
}

// ReadFile and WriteFile take at most a DWORD per call.
inline DWORD IoChunk(std::size_t left) {
    return left > 0x40000000u ? 0x40000000u : DWORD(left);
}

// A system error code as a cause; those with an errno twin become it, so
// that a message reads the same as on POSIX.
inline std::error_code Win32Cause(DWORD code) {
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return std::make_error_code(std::errc::no_such_file_or_directory);
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return std::make_error_code(std::errc::permission_denied);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return std::make_error_code(std::errc::no_space_on_device);
    case ERROR_WRITE_PROTECT: return std::make_error_code(std::errc::read_only_file_system);
    case ERROR_FILENAME_EXCED_RANGE: return std::make_error_code(std::errc::filename_too_long);
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return std::make_error_code(std::errc::not_enough_memory);
    default: return std::error_code(int(code), std::system_category());
    }
}

inline std::error_code LastSystemError() {
    return Win32Cause(::GetLastError());
}

// Writes all bytes; false, with the system's error set, when it refuses some.
inline bool WriteAll(HANDLE h, const void* buffer, std::size_t count) {
    const auto* p = static_cast<const char*>(buffer);
    for (std::size_t done = 0; done < count;) {
        DWORD n = 0;
        if (!::WriteFile(h, p + done, IoChunk(count - done), &n, nullptr))
            return false;
        if (n == 0) {
            ::SetLastError(ERROR_WRITE_FAULT);
            return false;
        }
        done += n;
    }
    return true;
}

#endif
