#include "schiffli/platform/atomic_file.h"

#include "schiffli/platform/file_exception.h"
#include "schiffli/platform/leftovers.h"
#include "schiffli/platform/posix/descriptor_io.h"
#include "schiffli/platform/posix/file_kind.h"
#include "schiffli/platform/posix/native_path.h"
#include "schiffli/platform/temp_name.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// In the page's memory file system: nobody else writes there, nothing is on
// a disk to flush, and the page makes no links, so a save is a temporary file
// renamed over its target. The page offers what a save made for download.

namespace {

constexpr int kTempAttempts = 100;

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

int createTemporary(const std::string& folder, std::string& temp, std::error_code& error) {
    static unsigned seed = 0;
    for (int attempt = 0; attempt < kTempAttempts; ++attempt) {
        temp = folder + TempFileName(++seed, unsigned(attempt));
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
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
    const std::string path = ToNativePath(target);
    struct stat st;
    if (::stat(path.c_str(), &st) == 0)
        m_error = NotAFileError(st.st_mode);
    else if (errno != ENOENT)
        m_error = LastSystemError();
    else
        m_error.clear();
    if (m_error)
        return false;
    std::string temp;
    LeftoverLock lock;
    const int fd = createTemporary(folderOf(path), temp, m_error);
    if (fd < 0)
        return false;
    m_handle = fd;
    m_target = path;
    m_temp = temp;
    m_leftover = lock.Add(temp);
    return true;
}

void CAtomicFile::Write(const void* buffer, std::size_t count) {
    WriteToDescriptor(int(m_handle), buffer, count);
}

void CAtomicFile::Commit() {
    if (CAtomicFileGroup* group = CAtomicFileGroup::Current())
        return group->Take(*this);
    Replace({});
}

void CAtomicFile::Replace(std::error_code cause) {
    const int fd = int(m_handle);
    m_handle = -1;
    if (::close(fd) != 0 && !cause)
        cause = LastSystemError();
    if (!cause) {
        LeftoverLock lock;
        if (::rename(m_temp.c_str(), m_target.c_str()) != 0) {
            cause = LastSystemError();
        } else {
            lock.Forget(m_leftover);
            m_leftover = 0;
        }
    }
    if (cause) {
        Abandon();
        throw CFileException("replace failed", cause);
    }
    m_temp.clear();
}

std::vector<std::error_code> CAtomicFileGroup::Commit() {
    std::vector<std::error_code> causes(m_files.size());
    for (std::size_t i = 0; i < m_files.size(); ++i) {
        try {
            m_files[i]->Replace({});
        } catch (const CFileException& e) {
            causes[i] = e.Cause();
        }
    }
    m_files.clear();
    return causes;
}

void CAtomicFile::Abandon() {
    if (m_handle >= 0)
        ::close(int(m_handle));
    m_handle = -1;
    LeftoverLock lock;
    if (!m_temp.empty())
        ::unlink(m_temp.c_str());
    m_temp.clear();
    lock.Forget(m_leftover);
    m_leftover = 0;
}
