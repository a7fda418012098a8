#ifndef SCHIFFLI_PLATFORM_ATOMIC_FILE_H
#define SCHIFFLI_PLATFORM_ATOMIC_FILE_H

#include "schiffli/platform/file_identity.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

// Replaces a file as a whole: the content goes to a temporary file beside the
// target, which is renamed over the target only by Commit. Until then the
// target is untouched; a file that is never committed is removed.
// Temporary files are named ".schiffli-" and eight letters or digits,
// whatever the target's name. A new target's temporary file gets the
// permissions of a plain create; one that replaces a file is the saver's
// alone until its content is complete, and gets the replaced file's owner and
// permissions just before the rename.
// A target reached through symbolic links is the file they lead to, which is
// replaced while the links stay.
class CAtomicFile {
public:
    CAtomicFile() = default;
    CAtomicFile(const CAtomicFile&) = delete;
    CAtomicFile& operator=(const CAtomicFile&) = delete;
    ~CAtomicFile();

    // Creates the temporary file; false when a plain create of the target
    // would be refused (its folder, a read-only file) or the target is no
    // regular file (a folder, a FIFO, a device). Error tells why.
    bool Open(const wchar_t* target);
    const std::error_code& Error() const { return m_error; }
    // Writes all bytes; false, with Error(), when the system refuses.
    bool Write(const void* buffer, std::size_t count);
    // The same for a file written in parts: what is written so far starts
    // on its way to disk, so that Commit waits for less of it.
    bool WritePart(const void* buffer, std::size_t count);
    // Writes the bytes over those from offset on, which were written before;
    // later writes go on at the end.
    bool WriteAt(std::uint64_t offset, const void* buffer, std::size_t count);
    // Puts the content on disk and renames it over the target; the folder
    // is synced after, so that the new name survives a power loss too.
    // False, with Error() and the target as it was, when that fails. While a
    // group is collecting on this thread, the file goes to the group
    // instead, which commits it later.
    bool Commit();
    // Removes the temporary file.
    void Abandon();

    // What the replaced file had, for the new one; replaces is false for a
    // new target. POSIX only: on Windows the open file is shared with nobody.
    struct Kept {
        bool replaces = false;
        std::uint32_t mode = 0;
        std::uint32_t owner = 0;
        std::uint32_t group = 0;
    };

private:
    friend class CAtomicFileGroup;

    // Closes the file and, unless cause is set already, renames it over the
    // target; on any failure removes it and gives the cause.
    std::error_code Replace(std::error_code cause);

#if defined(_WIN32)
    using NativePath = std::wstring;
#else
    using NativePath = std::string; // the file system's own bytes
#endif

    std::intptr_t m_handle = -1;
    NativePath m_target;
    NativePath m_temp;
    std::uint64_t m_leftover = 0; // the temporary's id in leftovers.h
    std::uint64_t m_device = 0;   // the file system it is on, for a group's flush
    Kept m_kept;
    std::error_code m_error;
};

// Files committed together, for a caller that saves many: the contents are
// put on disk with one flush per file system instead of one per file, then
// each is renamed over its target, and each folder is synced once. As with
// one file, a target is at every moment its old file or its complete new
// one. A save whose file went to a group has written it, but its target is
// replaced only by the group's Commit.
class CAtomicFileGroup {
public:
    CAtomicFileGroup() = default;
    CAtomicFileGroup(const CAtomicFileGroup&) = delete;
    CAtomicFileGroup& operator=(const CAtomicFileGroup&) = delete;
    // Every file never committed is removed with its CAtomicFile.
    ~CAtomicFileGroup() = default;

    // While one lives, every CAtomicFile::Commit on its thread hands the file
    // to the group.
    class Collecting {
    public:
        explicit Collecting(CAtomicFileGroup& group);
        Collecting(const Collecting&) = delete;
        Collecting& operator=(const Collecting&) = delete;
        ~Collecting();

    private:
        CAtomicFileGroup* m_outer;
    };

    std::size_t Size() const { return m_files.size(); }

    // Asked by each Open while the group collects about the file its target
    // leads to now, links followed, before anything is made: false refuses
    // the open with FileError::Guarded. Empty: every file may be replaced.
    // made, when set, is told the identity each new file will have in place.
    void Guard(std::function<bool(const FileIdentity&)> mayReplace,
               std::function<void(const FileIdentity&)> made = nullptr) {
        m_mayReplace = std::move(mayReplace);
        m_made = std::move(made);
    }

    // Commits every file handed over and empties the group. The cause of
    // each file, in the order they came, is empty when it replaced its
    // target; otherwise the target is as it was.
    std::vector<std::error_code> Commit();

private:
    friend class CAtomicFile;
    // The group collecting on this thread, or null.
    static CAtomicFileGroup*& Current();
    void Take(CAtomicFile& file);
    // Whether the guard of the group collecting on this thread, if any, lets
    // the file of that identity be replaced.
    static bool MayReplace(const FileIdentity& id);
    // Tells that guard the identity of a new file.
    static void Made(const FileIdentity& id);

    std::vector<std::unique_ptr<CAtomicFile>> m_files;
    std::function<bool(const FileIdentity&)> m_mayReplace;
    std::function<void(const FileIdentity&)> m_made;
};

#endif
