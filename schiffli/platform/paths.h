#ifndef SCHIFFLI_PLATFORM_PATHS_H
#define SCHIFFLI_PLATFORM_PATHS_H

#include <filesystem>
#include <string>

#if defined(_WIN32)
constexpr wchar_t kPathSeparator = L'\\';
#else
constexpr wchar_t kPathSeparator = L'/';
#endif

// Full path of the running executable (not of this library); empty when unknown.
std::wstring ExecutablePath();
// The current working directory; empty when unknown.
std::wstring CurrentDirectory();
// A path of the standard library in the wide form the file classes take, for
// any name the file system holds.
std::wstring WidePath(const std::filesystem::path& path);
// Creates one directory; false when it exists already or cannot be made.
bool MakeDirectory(const wchar_t* path);

#endif
