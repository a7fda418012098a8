#include "schiffli/platform/file_identity.h"

#include "schiffli/platform/win32/long_path.h"

#include <windows.h>

bool IdentityOf(const wchar_t* path, FileIdentity& id) {
    // Attributes only, shared with everyone: asking must not get in the way.
    const HANDLE h = ::CreateFileW(LongPath(path).c_str(), FILE_READ_ATTRIBUTES,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    BY_HANDLE_FILE_INFORMATION info;
    const bool known = ::GetFileInformationByHandle(h, &info) != 0;
    ::CloseHandle(h);
    if (known)
        id = {std::uint64_t(info.dwVolumeSerialNumber),
              std::uint64_t(info.nFileIndexHigh) << 32 | info.nFileIndexLow};
    return known;
}
