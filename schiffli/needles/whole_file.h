#ifndef SCHIFFLI_NEEDLES_WHOLE_FILE_H
#define SCHIFFLI_NEEDLES_WHOLE_FILE_H

#include <string>

class CMemFile;

// The needle-pattern and design data files are read and written whole.
namespace needles_io {

// Reads the whole file into mem, standing at its start; false when it cannot
// be opened. Read faults throw CFileException.
bool ReadWholeFile(const std::wstring& name, CMemFile& mem);

// Replaces the file by the content of mem in one step; false, with an
// existing file left as it was, when that fails.
bool ReplaceWholeFile(const std::wstring& name, const CMemFile& mem);

} // namespace needles_io

#endif
