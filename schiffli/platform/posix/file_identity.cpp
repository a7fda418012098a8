#include "schiffli/platform/file_identity.h"

#include "schiffli/platform/posix/native_path.h"

#include <sys/stat.h>

bool IdentityOf(const wchar_t* path, FileIdentity& id) {
    struct stat st;
    if (::stat(ToNativePath(path).c_str(), &st) != 0)
        return false;
    id = {std::uint64_t(st.st_dev), std::uint64_t(st.st_ino)};
    return true;
}
