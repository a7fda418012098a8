#ifndef SCHIFFLI_PLATFORM_POSIX_DESCRIPTOR_IO_H
#define SCHIFFLI_PLATFORM_POSIX_DESCRIPTOR_IO_H

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <system_error>

// The cause the system gave for the call that just failed.
inline std::error_code LastSystemError() {
    return std::error_code(errno, std::generic_category());
}

// Writes all bytes to the descriptor, retrying short writes; the system's
// cause when it refuses, none otherwise.
std::error_code WriteAllToDescriptor(int fd, const void* buffer, std::size_t count);
// The same at offset, the descriptor's position left where it is.
std::error_code WriteAllAtOffset(int fd, std::uint64_t offset, const void* buffer,
                                 std::size_t count);
// The first, throwing CFileException with that cause.
void WriteToDescriptor(int fd, const void* buffer, std::size_t count);

#endif
