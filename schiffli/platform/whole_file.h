#ifndef SCHIFFLI_PLATFORM_WHOLE_FILE_H
#define SCHIFFLI_PLATFORM_WHOLE_FILE_H

#include <string>
#include <system_error>

class CAtomicFile;
class CMemFile;

// Every file of the library is read and written whole; cause tells why one
// of these returned false.

// Reads the file into mem, standing at its start, in one buffer of the length
// the file has when opened. False when it cannot be opened, is no regular
// file, is too large to hold, or holds fewer bytes than that length by the
// time it is read. Read faults throw CFileException, no memory std::bad_alloc.
bool ReadWholeFile(const wchar_t* path, CMemFile& mem, std::error_code& cause);
bool ReadWholeFile(const wchar_t* path, std::string& bytes, std::error_code& cause);

// Writes mem's content to the opened target and renames it over the file;
// false, with that file as it was, when either step fails.
bool CommitWholeFile(CAtomicFile& target, const CMemFile& mem, std::error_code& cause);

// Opens the target and commits mem's content to it.
bool ReplaceWholeFile(const wchar_t* path, const CMemFile& mem, std::error_code& cause);

#endif
