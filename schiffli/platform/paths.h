#ifndef SCHIFFLI_PLATFORM_PATHS_H
#define SCHIFFLI_PLATFORM_PATHS_H

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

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
// The path as the system's own calls (and std::filesystem's) take it at any
// length: on Windows, one past the classic limit in its \\?\ form; any
// other unchanged.
std::filesystem::path LongSystemPath(const std::filesystem::path& path);
struct FolderEntry {
    std::filesystem::path name; // without its folder
    bool regularFile;           // a file, or a link that leads to one
    bool link;
};

// What a folder holds, at any length of its path (the standard library's
// listing on Windows stops at the classic limit); false with the cause when
// it cannot be listed.
bool ListFolder(const std::filesystem::path& folder, std::vector<FolderEntry>& entries,
                std::error_code& cause);
// Removes a folder of files (a scratch folder of a save) with the files in
// it, at any length of its path; what cannot be removed stays.
void RemoveFolderOfFiles(const std::filesystem::path& folder);
// Creates one directory; false when it exists already or cannot be made.
bool MakeDirectory(const wchar_t* path);

#endif
