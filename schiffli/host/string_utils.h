#ifndef SCHIFFLI_HOST_STRING_UTILS_H
#define SCHIFFLI_HOST_STRING_UTILS_H

#include <cstddef>

// Path helpers of the host. Output buffers are always zero-terminated;
// what does not fit is cut off.
class StringUtils {
public:
    static int copyString(wchar_t* dst, const wchar_t* src, int size);
    // Narrow form: characters outside ASCII become '?'.
    static int copyString(char* dst, const wchar_t* src, int size);

    // Drive ("C:", Windows only), directory (up to and including the last
    // separator), base name and extension (with its dot, empty when none).
    static void splitPath(const wchar_t* path, wchar_t* drive, int driveSize, wchar_t* dir,
                          int dirSize, wchar_t* name, int nameSize, wchar_t* ext, int extSize);
    static void splitPath(const char* path, char* drive, int driveSize, char* dir, int dirSize,
                          char* name, int nameSize, char* ext, int extSize);
};

#include "schiffli/host/string_utils_impl.h"

#endif
