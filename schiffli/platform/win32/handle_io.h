#ifndef SCHIFFLI_PLATFORM_WIN32_HANDLE_IO_H
#define SCHIFFLI_PLATFORM_WIN32_HANDLE_IO_H

#include <cstddef>
#include <cstdint>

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

// Writes all bytes; false when the system refuses some.
inline bool WriteAll(HANDLE h, const void* buffer, std::size_t count) {
    const auto* p = static_cast<const char*>(buffer);
    for (std::size_t done = 0; done < count;) {
        DWORD n = 0;
        if (!::WriteFile(h, p + done, IoChunk(count - done), &n, nullptr) || n == 0)
            return false;
        done += n;
    }
    return true;
}

#endif
