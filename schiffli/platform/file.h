#ifndef SCHIFFLI_PLATFORM_FILE_H
#define SCHIFFLI_PLATFORM_FILE_H

#include <cstddef>
#include <cstdint>
#include <system_error>

// A file on disk, opened for reading or for creating and writing.
class CFile {
public:
    enum OpenFlags : unsigned { modeRead = 0x0000, modeWrite = 0x0001, modeCreate = 0x1000 };

    CFile() = default;
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;
    ~CFile();

    // Opening for reading refuses what is not a regular file (a folder, a
    // FIFO, a device) before anything is read from it.
    bool Open(const wchar_t* path, unsigned flags);
    // Why the last Open failed.
    const std::error_code& Error() const { return m_error; }
    // Reads up to count bytes; fewer only at the end of the file. Throws CFileException.
    std::size_t Read(void* buffer, std::size_t count);
    // Writes all bytes or throws CFileException.
    void Write(const void* buffer, std::size_t count);
    std::uint64_t GetLength() const;
    // Moves the position of the next Read. Throws CFileException.
    void Seek(std::uint64_t offset);
    void Close();

    // True when something exists at the path.
    static bool GetStatus(const wchar_t* path);

private:
    std::intptr_t m_handle = -1;
    std::error_code m_error;
};

#endif
