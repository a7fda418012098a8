#ifndef SCHIFFLI_PLATFORM_ATOMIC_FILE_H
#define SCHIFFLI_PLATFORM_ATOMIC_FILE_H

#include <cstddef>
#include <cstdint>
#include <string>

// Replaces a file as a whole: the content goes to a temporary file beside the
// target, which is renamed over the target only by Commit. Until then the
// target is untouched; a file that is never committed is removed.
class CAtomicFile {
public:
    CAtomicFile() = default;
    CAtomicFile(const CAtomicFile&) = delete;
    CAtomicFile& operator=(const CAtomicFile&) = delete;
    ~CAtomicFile();

    // Creates the temporary file; false when the target's directory refuses it.
    bool Open(const wchar_t* target);
    // Writes all bytes or throws CFileException.
    void Write(const void* buffer, std::size_t count);
    // Flushes, closes and renames over the target. Throws CFileException.
    void Commit();
    // Removes the temporary file.
    void Abandon();

private:
    std::intptr_t m_handle = -1;
    std::wstring m_target;
    std::wstring m_temp;
};

#endif
