#include "schiffli/platform/posix/descriptor_io.h"

#include "schiffli/platform/file_exception.h"

#include <unistd.h>

namespace {

// Writes all bytes through writeSome(bytes, count, done), which writes some
// of them after the done ones, retrying short writes and interruptions.
template <typename WriteSome>
std::error_code writeAll(const void* buffer, std::size_t count, WriteSome writeSome) {
    std::size_t done = 0;
    const auto* p = static_cast<const char*>(buffer);
    while (done < count) {
        const ssize_t n = writeSome(p + done, count - done, done);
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

} // namespace

std::error_code WriteAllToDescriptor(int fd, const void* buffer, std::size_t count) {
    return writeAll(buffer, count,
                    [fd](const char* p, std::size_t n, std::size_t) { return ::write(fd, p, n); });
}

std::error_code WriteAllAtOffset(int fd, std::uint64_t offset, const void* buffer,
                                 std::size_t count) {
    return writeAll(buffer, count, [fd, offset](const char* p, std::size_t n, std::size_t done) {
        return ::pwrite(fd, p, n, off_t(offset + done));
    });
}

void WriteToDescriptor(int fd, const void* buffer, std::size_t count) {
    if (const std::error_code cause = WriteAllToDescriptor(fd, buffer, count))
        throw CFileException("write failed", cause);
}
