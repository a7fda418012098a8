#ifndef SCHIFFLI_PLATFORM_POSIX_FILE_KIND_H
#define SCHIFFLI_PLATFORM_POSIX_FILE_KIND_H

#include "schiffli/platform/file_error.h"

#include <sys/stat.h>

// Why something that is not a regular file cannot be read or replaced as
// one; no error for a regular file.
inline std::error_code NotAFileError(mode_t mode) {
    if (S_ISREG(mode))
        return {};
    if (S_ISDIR(mode))
        return FileError::IsFolder;
    if (S_ISFIFO(mode))
        return FileError::IsFifo;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return FileError::IsDevice;
    return FileError::NotRegular;
}

#endif
