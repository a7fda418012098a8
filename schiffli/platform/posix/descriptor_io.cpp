#include "schiffli/platform/posix/descriptor_io.h"

#include "schiffli/platform/file_exception.h"

#include <unistd.h>

std::error_code WriteAllToDescriptor(int fd, const void* buffer, std::size_t count) {
    std::size_t done = 0;
    const auto* p = static_cast<const char*>(buffer);
    while (done < count) {
        const ssize_t n = ::write(fd, p + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return LastSystemError();
        if (n == 0)
            return std::make_error_code(std::errc::io_error);
        done += std::size_t(n);
    }
    return {};
}

std::error_code WriteAllAtOffset(int fd, std::uint64_t offset, const void* buffer,
                                 std::size_t count) {
    std::size_t done = 0;
    const auto* p = static_cast<const char*>(buffer);
    while (done < count) {
        const ssize_t n = ::pwrite(fd, p + done, count - done, off_t(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return LastSystemError();
        if (n == 0)
            return std::make_error_code(std::errc::io_error);
        done += std::size_t(n);
    }
    return {};
}

void WriteToDescriptor(int fd, const void* buffer, std::size_t count) {
    if (const std::error_code cause = WriteAllToDescriptor(fd, buffer, count))
        throw CFileException("write failed", cause);
}
