#ifndef SCHIFFLI_TOOLS_PLATFORM_FILES_H
#define SCHIFFLI_TOOLS_PLATFORM_FILES_H

#include "schiffli/platform/failure.h"

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <system_error>

class CMemFile;
class TextSource;

// Every file of the tool is read and written through the library's platform
// layer, with its refusals: a folder, a FIFO or a device is never read or
// replaced, every output replaces its target atomically. Each error is the
// cause alone, as a message puts it after "FILE: "; where a call takes a
// Failure, it is that failure as a value, Unreadable or Unwritable with the
// system's cause.

// Reads the whole file, in one buffer of its length.
bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes, std::string& error);
bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes, Failure& failure);
bool ReadWholeFile(const std::filesystem::path& path, CMemFile& bytes, Failure& failure);

// Opens the file and hands read its text, which comes in a piece at a time,
// into one buffer of the file's length, as read asks for more: a reader that
// stops at a fault has read no further. False when the file cannot be opened
// or read (error then holds the cause) or read returns false (with its own).
bool ReadFileText(const std::filesystem::path& path,
                  const std::function<bool(TextSource&, std::string&)>& read, std::string& error);
bool ReadFileText(const std::filesystem::path& path,
                  const std::function<bool(TextSource&, Failure&)>& read, Failure& failure);

// Whether the file can be opened for reading.
bool CheckReadable(const std::filesystem::path& path, std::string& error);
bool CheckReadable(const std::filesystem::path& path, Failure& failure);

// Opens the file and hands read a stream of it, for inputs of any size; false
// when the file cannot be opened, a read fails (error then holds the cause)
// or read returns false (with its own cause).
bool ReadFileStream(const std::filesystem::path& path,
                    const std::function<bool(std::istream&, std::string&)>& read,
                    std::string& error);

// Whether the target could be replaced as a plain create would find: its
// folder, its permissions, what is there now.
bool CheckWritable(const std::filesystem::path& target, Failure& failure);
// Why target could not be written, as CheckWritable and every save tell it.
std::string WriteCause(const std::filesystem::path& target, const std::error_code& cause);

// Writes through a temporary file beside the target, renamed over it only
// when write returned true and everything reached the disk; otherwise
// nothing is left behind. A replaced file keeps its permissions.
bool WriteFileAtomically(const std::filesystem::path& target,
                         const std::function<bool(std::ostream&, std::string&)>& write,
                         std::string& error);
bool WriteFileAtomically(const std::filesystem::path& target,
                         const std::function<bool(std::ostream&, Failure&)>& write,
                         Failure& failure);

// A file name as the command line and the files' own text give it, UTF-8 on
// every system, as a path. (A plain conversion on Windows would read it in
// the system's code page.)
inline std::filesystem::path FilePath(const std::string& name) {
    return std::filesystem::u8path(name);
}

// The path in the wide form the library takes, for any name the file system
// holds (UTF-8 or not).
std::wstring LibraryPath(const std::filesystem::path& path);

// The path as the person typed it, for messages, its control characters and
// bytes that are no UTF-8 escaped (printable.h).
std::string DisplayPath(const std::filesystem::path& path);

#endif
