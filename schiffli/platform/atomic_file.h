#ifndef SCHIFFLI_PLATFORM_ATOMIC_FILE_H
#define SCHIFFLI_PLATFORM_ATOMIC_FILE_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <system_error>

// Replaces a file as a whole: the content goes to a temporary file beside the
// target, which is renamed over the target only by Commit. Until then the
// target is untouched; a file that is never committed is removed.
// Temporary files are named ".schiffli-" and eight letters or digits,
// whatever the target's name, and get the permissions of a plain create.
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
    // Writes all bytes or throws CFileException.
    void Write(const void* buffer, std::size_t count);
    // Puts the content on disk and renames it over the target; the folder
    // is synced after, so that the new name survives a power loss too.
    // Throws CFileException, with the target as it was.
    void Commit();
    // Removes the temporary file.
    void Abandon();

private:
#if defined(_WIN32)
    using NativePath = std::wstring;
#else
    using NativePath = std::string; // the file system's own bytes
#endif

    std::intptr_t m_handle = -1;
    NativePath m_target;
    NativePath m_temp;
    std::uint64_t m_leftover = 0; // the temporary's id in leftovers.h
    std::error_code m_error;
};

#endif
