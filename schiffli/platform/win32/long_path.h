#ifndef SCHIFFLI_PLATFORM_WIN32_LONG_PATH_H
#define SCHIFFLI_PLATFORM_WIN32_LONG_PATH_H

#include <string>

// The path as the wide file functions take it at any length: one too long for
// the classic limit becomes its full \\?\ form (\\?\UNC\ for a share); any
// other comes back unchanged.
std::wstring LongPath(const wchar_t* path);

// The path with the current drive and folder it leads from; empty when the
// system cannot tell.
std::wstring FullPathName(const wchar_t* path);

#endif
