#include "schiffli/platform/atomic_file.h"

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
    const std::string native = ToNativePath(target);
    struct stat st;
    const bool exists = ::stat(native.c_str(), &st) == 0;
    // Refuse what a plain create would refuse: a rename ignores the target's mode.
    if (exists && (!S_ISREG(st.st_mode) || ::access(native.c_str(), W_OK) != 0))
        return false;
    std::string pattern = native + ".XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        return false;
    // A replaced file keeps its permissions; a new one gets those of a plain create.
    ::fchmod(fd, exists ? (st.st_mode & 07777) : creationMode());
    m_handle = fd;
    m_target = target;
    m_temp = FromNativePath(pattern);
    return true;
}

void CAtomicFile::Write(const void* buffer, std::size_t count) {
    WriteToDescriptor(int(m_handle), buffer, count);
}

void CAtomicFile::Commit() {
    const int fd = int(m_handle);
    m_handle = -1;
    const bool synced = ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!synced || !closed ||
        ::rename(ToNativePath(m_temp.c_str()).c_str(), ToNativePath(m_target.c_str()).c_str()) != 0)
        throw CFileException("replace failed");
    m_temp.clear();
}

void CAtomicFile::Abandon() {
    if (m_handle >= 0)
        ::close(int(m_handle));
    m_handle = -1;
    if (!m_temp.empty())
        ::unlink(ToNativePath(m_temp.c_str()).c_str());
    m_temp.clear();
}
