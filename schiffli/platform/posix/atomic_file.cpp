#include "schiffli/platform/atomic_file.h"

#include "schiffli/platform/file_error.h"
#include "schiffli/platform/file_exception.h"
#include "schiffli/platform/posix/descriptor_io.h"
#include "schiffli/platform/posix/native_path.h"
#include "schiffli/platform/temp_name.h"

#include <cstdint>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kTempAttempts = 100;

// The folder part of a path with its last slash; empty for the current folder.
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::uint64_t nameSeed() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    int local = 0;
    // Time, process and the thread's own stack tell apart every caller at
    // once; O_EXCL settles the rest.
    return std::uint64_t(now.tv_nsec) ^ std::uint64_t(now.tv_sec) << 30 ^
           std::uint64_t(::getpid()) << 40 ^ std::uint64_t(reinterpret_cast<std::uintptr_t>(&local));
}

// Creates a temporary file in the folder with the mode of a plain create, so
// that the kernel applies the umask (and any default ACL of the folder), and
// the process's umask is never touched.
int createTemporary(const std::string& folder, std::string& temp, std::error_code& error) {
    const std::uint64_t seed = nameSeed();
    for (int attempt = 0; attempt < kTempAttempts; ++attempt) {
        temp = folder + TempFileName(seed, unsigned(attempt));
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0)
            return fd;
        if (errno != EEXIST)
            break;
    }
    error = LastSystemError();
    temp.clear();
    return -1;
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
    std::string temp;
    const int fd = createTemporary(folderOf(native), temp, m_error);
    if (fd < 0)
        return false;
    // A replaced file keeps its permissions.
    if (exists)
        ::fchmod(fd, st.st_mode & 07777);
    m_handle = fd;
    m_target = native;
    m_temp = temp;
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
