#ifndef SCHIFFLI_PLATFORM_POSIX_NATIVE_PATH_H
#define SCHIFFLI_PLATFORM_POSIX_NATIVE_PATH_H

#include <string>

// Wide paths of the API become UTF-8 for the file system, and back. A byte of
// a name that is not UTF-8 travels as U+DC80 to U+DCFF and comes back as the
// same byte, so that every name the file system holds can be used.
std::string ToNativePath(const wchar_t* path);
std::wstring FromNativePath(const std::string& path);

#endif
