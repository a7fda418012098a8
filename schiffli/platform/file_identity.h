#ifndef SCHIFFLI_PLATFORM_FILE_IDENTITY_H
#define SCHIFFLI_PLATFORM_FILE_IDENTITY_H

#include <cstdint>
#include <tuple>

// Which file a path leads to, whatever its spelling: links, hard links and
// bind mounts reach one file by many paths. The file system's device and the
// file's number there; on Windows the volume's serial number and the file
// index.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t index = 0;

    friend bool operator==(const FileIdentity& a, const FileIdentity& b) {
        return a.device == b.device && a.index == b.index;
    }
    friend bool operator<(const FileIdentity& a, const FileIdentity& b) {
        return std::tie(a.device, a.index) < std::tie(b.device, b.index);
    }
};

// The identity of the file path leads to, links followed; false when there
// is none, or it cannot be asked.
bool IdentityOf(const wchar_t* path, FileIdentity& id);

#endif
