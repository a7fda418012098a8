#include "schiffli/platform/atomic_file.h"

#include "schiffli/platform/leftovers.h"
#include "schiffli/platform/posix/descriptor_io.h"
#include "schiffli/platform/posix/file_kind.h"
#include "schiffli/platform/posix/native_path.h"
#include "schiffli/platform/temp_name.h"

#include <cstdint>
#include <ctime>
#include <map>
#include <set>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// More than the kernel follows itself before it gives ELOOP.
constexpr int kMostLinks = 40;
constexpr int kTempAttempts = 100;

// What a link holds; false with errno set when it cannot be read.
bool readLink(const std::string& path, std::size_t sizeHint, std::string& to) {
    std::string buffer(sizeHint + 1, '\0');
    for (;;) {
        const ssize_t n = ::readlink(path.c_str(), buffer.data(), buffer.size());
        if (n < 0)
            return false;
        if (std::size_t(n) < buffer.size()) {
            to.assign(buffer.data(), std::size_t(n));
            return true;
        }
        buffer.resize(buffer.size() * 2); // the link changed meanwhile
    }
}

// Asked once: each ask is a system call.
std::uint64_t processId() {
    static const std::uint64_t id = std::uint64_t(::getpid());
    return id;
}

// The folder part of a path with its last slash; empty for the current folder.
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The kernel's rule for links in a shared folder such as /tmp (sticky and
// writable by all): only a link of the follower's own or of the folder's
// owner is followed, so that nobody can plant one that leads a save of
// someone else's onto a file of theirs.
bool mayFollow(const std::string& link, const struct stat& st) {
    struct stat folder;
    const std::string dir = folderOf(link);
    if (::stat(dir.empty() ? "." : dir.c_str(), &folder) != 0)
        return false;
    const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    return !shared || st.st_uid == ::geteuid() || st.st_uid == folder.st_uid;
}

// The same rule for each folder on the way, which the kernel's protection
// leaves alone: a folder link planted in /tmp would lead the save into any
// folder its maker likes. The links a folder link leads through are judged
// the same way; hops counts the links followed, for a loop.
std::error_code checkFolderLinks(const std::string& path, int& hops) {
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        struct stat st;
        if (folder.back() == '/' || ::lstat(folder.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            continue;
        if (!mayFollow(folder, st))
            return std::make_error_code(std::errc::permission_denied);
        if (++hops > kMostLinks)
            return std::make_error_code(std::errc::too_many_symbolic_link_levels);
        std::string to;
        if (!readLink(folder, std::size_t(st.st_size), to))
            return LastSystemError();
        const std::string target = !to.empty() && to[0] == '/' ? to : folderOf(folder) + to;
        if (const std::error_code refused = checkFolderLinks(target + "/", hops))
            return refused;
    }
    return {};
}

// Follows symbolic links from path to the file they lead to, which may not
// exist yet (a dangling link names the file to create). exists and st tell
// what is there.
std::error_code resolveLinks(std::string& path, struct stat& st, bool& exists) {
    int folderHops = 0;
    for (int hop = 0; hop <= kMostLinks; ++hop) {
        if (const std::error_code refused = checkFolderLinks(path, folderHops))
            return refused;
        if (::lstat(path.c_str(), &st) != 0) {
            exists = false;
            return errno == ENOENT ? std::error_code() : LastSystemError();
        }
        exists = true;
        if (!S_ISLNK(st.st_mode))
            return {};
        if (!mayFollow(path, st))
            return std::make_error_code(std::errc::permission_denied);
        std::string to;
        if (!readLink(path, std::size_t(st.st_size), to))
            return LastSystemError();
        path = !to.empty() && to[0] == '/' ? to : folderOf(path) + to;
    }
    return std::make_error_code(std::errc::too_many_symbolic_link_levels);
}

std::uint64_t nameSeed() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    int local = 0;
    // Time, process and the thread's own stack tell apart every caller at
    // once; O_EXCL settles the rest.
    return std::uint64_t(now.tv_nsec) ^ std::uint64_t(now.tv_sec) << 30 ^
           processId() << 40 ^ std::uint64_t(reinterpret_cast<std::uintptr_t>(&local));
}

// Creates a temporary file in the folder with the given mode, which the
// kernel narrows by the umask (and any default ACL of the folder), so that
// the process's umask is never touched.
int createTemporary(const std::string& folder, mode_t mode, std::string& temp,
                    std::error_code& error) {
    const std::uint64_t seed = nameSeed();
    for (int attempt = 0; attempt < kTempAttempts; ++attempt) {
        temp = folder + TempFileName(seed, unsigned(attempt));
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0)
            return fd;
        if (errno != EEXIST)
            break;
    }
    error = LastSystemError();
    temp.clear();
    return -1;
}

// A replaced file keeps its permission bits, and its owner and group as far
// as the one who saves may give them away. Each change is a write to the
// file system's journal, so what the new file has already is left alone.
// Owner first: a change of owner drops the set-id bits the mode then gives.
void keepAttributes(int fd, const CAtomicFile::Kept& kept) {
    struct stat made;
    if (::fstat(fd, &made) != 0)
        return;
    if ((made.st_uid != kept.owner || made.st_gid != kept.group) &&
        ::fchown(fd, kept.owner, kept.group) != 0 && ::fchown(fd, uid_t(-1), kept.group) != 0) {
        // Neither is allowed: the new file belongs to the saver.
    }
    if ((made.st_mode & 07777) != kept.mode)
        ::fchmod(fd, kept.mode);
}

// The rename is on disk only once its folder is. Best effort: the new file is
// in place by now, so a failure here cannot undo the save.
void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// The temporary is no leftover once it has the target's name.
std::error_code renameIntoPlace(const std::string& temp, const std::string& target,
                                std::uint64_t& leftover) {
    LeftoverLock lock;
    if (::rename(temp.c_str(), target.c_str()) != 0)
        return LastSystemError();
    lock.Forget(leftover);
    leftover = 0;
    return {};
}

} // namespace

CAtomicFile::~CAtomicFile() { Abandon(); }

bool CAtomicFile::Open(const wchar_t* target) {
    Abandon();
    std::string path = ToNativePath(target);
    struct stat st;
    bool exists = false;
    m_error = resolveLinks(path, st, exists);
    if (!m_error && exists)
        m_error = NotAFileError(st.st_mode);
    if (!m_error && exists &&
        !CAtomicFileGroup::MayReplace({std::uint64_t(st.st_dev), std::uint64_t(st.st_ino)}))
        m_error = FileError::Guarded;
    // Refuse what a plain create would refuse: a rename ignores the target's mode.
    if (!m_error && exists && ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
        m_error = LastSystemError();
    if (m_error)
        return false;
    std::string temp;
    LeftoverLock lock;
    // Over a file that exists the content is the saver's alone until it is
    // complete; the file gets the old one's owner and mode only then, so that
    // nobody the old file kept out can open the new one meanwhile. A new
    // file gets the mode of a plain create from the start.
    const int fd = createTemporary(folderOf(path), exists ? 0600 : 0666, temp, m_error);
    if (fd < 0)
        return false;
    struct stat made;
    if (::fstat(fd, &made) != 0) {
        m_error = LastSystemError();
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
    m_kept = exists ? Kept{true, std::uint32_t(st.st_mode & 07777), std::uint32_t(st.st_uid),
                           std::uint32_t(st.st_gid)}
                    : Kept{};
    CAtomicFileGroup::Made({std::uint64_t(made.st_dev), std::uint64_t(made.st_ino)});
    m_device = std::uint64_t(made.st_dev);
    m_handle = fd;
    m_target = path;
    m_temp = temp;
    m_leftover = lock.Add(temp); // should this throw, the destructor removes the file
    return true;
}

bool CAtomicFile::Write(const void* buffer, std::size_t count) {
    m_error = WriteAllToDescriptor(int(m_handle), buffer, count);
    return !m_error;
}

bool CAtomicFile::WritePart(const void* buffer, std::size_t count) {
    if (!Write(buffer, count))
        return false;
#if defined(__linux__)
    // Only a start: the pages already on their way are left alone, and the
    // call returns before the disk has them.
    ::sync_file_range(int(m_handle), 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
    return true;
}

bool CAtomicFile::WriteAt(std::uint64_t offset, const void* buffer, std::size_t count) {
    m_error = WriteAllAtOffset(int(m_handle), offset, buffer, count);
    return !m_error;
}

bool CAtomicFile::Commit() {
    if (CAtomicFileGroup* group = CAtomicFileGroup::Current()) {
        group->Take(*this);
        return true;
    }
    std::error_code cause;
    if (::fsync(int(m_handle)) != 0)
        cause = LastSystemError();
    m_error = Replace(cause);
    if (m_error)
        return false;
    syncFolder(folderOf(m_target));
    return true;
}

std::error_code CAtomicFile::Replace(std::error_code cause) {
    const int fd = int(m_handle);
    m_handle = -1;
    if (!cause && m_kept.replaces)
        keepAttributes(fd, m_kept);
    if (::close(fd) != 0 && !cause)
        cause = LastSystemError();
    if (!cause)
        cause = renameIntoPlace(m_temp, m_target, m_leftover);
    if (cause) {
        Abandon();
        return cause;
    }
    m_temp.clear();
    return {};
}

// syncfs puts every file of a file system on disk in one go, where an fsync
// of each would wait for the disk once per file (a flush of its cache each
// time, even with nothing left to write). It fails when any write to that
// file system failed since the file was opened (Linux 5.8 on); every file of
// the group there then fails with it, its target as it was.
std::vector<std::error_code> CAtomicFileGroup::Commit() {
    std::vector<std::error_code> causes(m_files.size());
    std::map<std::uint64_t, std::vector<std::size_t>> systems;
    for (std::size_t i = 0; i < m_files.size(); ++i)
        systems[m_files[i]->m_device].push_back(i);
    for (const auto& [device, files] : systems) {
        const int fd = int(m_files[files.front()]->m_handle);
        if ((files.size() == 1 ? ::fsync(fd) : ::syncfs(fd)) == 0)
            continue;
        const std::error_code cause = LastSystemError();
        for (std::size_t i : files)
            causes[i] = cause;
    }
    std::set<std::string> folders;
    for (std::size_t i = 0; i < m_files.size(); ++i) {
        causes[i] = m_files[i]->Replace(causes[i]);
        if (!causes[i])
            folders.insert(folderOf(m_files[i]->m_target));
    }
    for (const std::string& folder : folders)
        syncFolder(folder);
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
