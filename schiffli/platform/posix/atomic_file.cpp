#include "schiffli/platform/atomic_file.h"

#include "schiffli/platform/file_error.h"
#include "schiffli/platform/file_exception.h"
#include "schiffli/platform/posix/descriptor_io.h"
#include "schiffli/platform/posix/native_path.h"

#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

mode_t creationMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

CAtomicFile::~CAtomicFile() { Abandon(); }

bool CAtomicFile::Open(const wchar_t* target) {
    Abandon();
    m_error.clear();
    const std::string native = ToNativePath(target);
    struct stat st;
    const bool exists = ::stat(native.c_str(), &st) == 0;
    // Refuse what a plain create would refuse: a rename ignores the target's mode.
    if (exists && S_ISDIR(st.st_mode))
        m_error = FileError::IsFolder;
    else if (exists && !S_ISREG(st.st_mode))
        m_error = std::make_error_code(std::errc::operation_not_permitted);
    else if (exists && ::access(native.c_str(), W_OK) != 0)
        m_error = LastSystemError();
    if (m_error)
        return false;
    std::string pattern = native + ".XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        m_error = LastSystemError();
        return false;
    }
    // A replaced file keeps its permissions; a new one gets those of a plain create.
    ::fchmod(fd, exists ? (st.st_mode & 07777) : creationMode());
    m_handle = fd;
    m_target = native;
    m_temp = pattern;
    return true;
}

void CAtomicFile::Write(const void* buffer, std::size_t count) {
    WriteToDescriptor(int(m_handle), buffer, count);
}

void CAtomicFile::Commit() {
    const int fd = int(m_handle);
    m_handle = -1;
    std::error_code cause;
    if (::fsync(fd) != 0)
        cause = LastSystemError();
    if (::close(fd) != 0 && !cause)
        cause = LastSystemError();
    if (!cause && ::rename(m_temp.c_str(), m_target.c_str()) != 0)
        cause = LastSystemError();
    if (cause)
        throw CFileException("replace failed", cause);
    m_temp.clear();
}

void CAtomicFile::Abandon() {
    if (m_handle >= 0)
        ::close(int(m_handle));
    m_handle = -1;
    if (!m_temp.empty())
        ::unlink(m_temp.c_str());
    m_temp.clear();
}
