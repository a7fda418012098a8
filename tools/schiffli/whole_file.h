#ifndef SCHIFFLI_TOOLS_WHOLE_FILE_H
#define SCHIFFLI_TOOLS_WHOLE_FILE_H

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>

// Reads the whole file; error holds the cause when it cannot.
bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes, std::string& error);

// Whether the file can be opened for reading; error holds the cause if not.
bool CheckReadable(const std::filesystem::path& path, std::string& error);

// Whether a file may be created at target; error holds the cause if not.
bool CheckWritable(const std::filesystem::path& target, std::string& error);

// Writes through a temporary file beside the target, renamed over it only
// when write returned true and everything reached the disk; otherwise
// nothing is left behind. A replaced file keeps its permissions.
bool WriteFileAtomically(const std::filesystem::path& target,
                         const std::function<bool(std::ostream&, std::string&)>& write,
                         std::string& error);

// The path in the wide form the library takes: the file system's names are
// UTF-8 on this side. False when the name is not valid UTF-8.
bool LibraryPath(const std::filesystem::path& path, std::wstring& wide);

// The path as the person typed it, for messages.
std::string DisplayPath(const std::filesystem::path& path);

#endif
