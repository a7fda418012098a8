#ifndef SCHIFFLI_PLATFORM_POSIX_NATIVE_PATH_H
#define SCHIFFLI_PLATFORM_POSIX_NATIVE_PATH_H

#include <string>

// Wide paths of the API become UTF-8 for the file system, and back.
std::string ToNativePath(const wchar_t* path);
std::wstring FromNativePath(const std::string& path);

#endif
