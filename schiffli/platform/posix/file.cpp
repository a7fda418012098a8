/*
 * Opens, reads, writes and measures a file through a POSIX descriptor kept in m_handle, where a
 * negative value means closed. Open reports a refusal by returning false with the cause in
 * m_error, while Read, Write, GetLength and Seek throw CFileException. Open closes the previous
 * file first, so one object can serve several files in turn.
 */
#include "schiffli/platform/file.h"

#include "schiffli/platform/file_exception.h"
#include "schiffli/platform/posix/descriptor_io.h"
#include "schiffli/platform/posix/file_kind.h"
#include "schiffli/platform/posix/native_path.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

CFile::~CFile() { Close(); }

bool CFile::Open(const wchar_t* path, unsigned flags) {
    Close();
    m_error.clear();
    const std::string native = ToNativePath(path);
    const bool reading = !(flags & (modeWrite | modeCreate));
    struct stat st;
    // Looked at before opening: opening a FIFO waits for a writer, and
    // opening a device may already act on it.
    if (reading && ::stat(native.c_str(), &st) == 0) {
        m_error = NotAFileError(st.st_mode);
        if (m_error)
            return false;
    }
    int mode = O_RDONLY;
    if (flags & modeWrite)
        mode = O_WRONLY;
    if (flags & modeCreate)
        mode |= O_CREAT | O_TRUNC;
    // Non-blocking, so that a FIFO put in the file's place meanwhile cannot
    // hold the open; it changes nothing for a regular file.
    const int fd = ::open(native.c_str(), mode | O_CLOEXEC | (reading ? O_NONBLOCK : 0), 0666);
    // A path that stat could not look at gets this far too, so a missing file is reported with the
    // cause from open, ENOENT.
    if (fd < 0) {
        m_error = LastSystemError();
        return false;
    }
    // Looked at again through the descriptor, since the path may have come to name something else.
    // For writing only a folder is refused, so a device or a FIFO can take output.
    if (::fstat(fd, &st) != 0)
        m_error = LastSystemError();
    else if (reading || S_ISDIR(st.st_mode))
        m_error = NotAFileError(st.st_mode);
    if (m_error) {
        ::close(fd);
        return false;
    }
    m_handle = fd;
    return true;
}

std::size_t CFile::Read(void* buffer, std::size_t count) {
    std::size_t done = 0;
    auto* p = static_cast<char*>(buffer);
    while (done < count) {
        const ssize_t n = ::read(int(m_handle), p + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw CFileException("read failed", LastSystemError());
        // The end of the file gives a short count, not an error: asked for 100 bytes with 60 left,
        // the loop adds 60, then reads 0 and returns 60.
        if (n == 0)
            break;
        done += std::size_t(n);
    }
    return done;
}

void CFile::Write(const void* buffer, std::size_t count) {
    WriteToDescriptor(int(m_handle), buffer, count);
}

std::uint64_t CFile::GetLength() const {
    struct stat st;
    if (m_handle < 0)
        throw CFileException("no file length", std::make_error_code(std::errc::bad_file_descriptor));
    if (::fstat(int(m_handle), &st) != 0)
        throw CFileException("no file length", LastSystemError());
    return std::uint64_t(st.st_size);
}

void CFile::Seek(std::uint64_t offset) {
    if (::lseek(int(m_handle), off_t(offset), SEEK_SET) < 0)
        throw CFileException("seek failed", LastSystemError());
}

void CFile::Close() {
    if (m_handle >= 0)
        ::close(int(m_handle));
    // Keeps a second Close, such as the destructor's, from closing a number the system may have
    // given to another file since.
    m_handle = -1;
}

bool CFile::GetStatus(const wchar_t* path) {
    struct stat st;
    return ::stat(ToNativePath(path).c_str(), &st) == 0;
}
