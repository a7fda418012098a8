#ifndef SCHIFFLI_CORE_SAURER_FILE_ERROR_H
#define SCHIFFLI_CORE_SAURER_FILE_ERROR_H

#include <string>

// Why the last Read or Save of a converter returned 0.
enum class SaurerFileErrorCode : int {
    None = 0,      // the last call succeeded, or none was made yet
    UnknownFormat, // the extension names neither T15 nor PAT
    CannotRead,    // the file cannot be opened or read (missing, no permission, not a file)
    CannotWrite,   // the target cannot be created or replaced (its folder, permission, disk full)
    Damaged,       // the content is no file of its format, at offset
    NoStitches,    // a file without stitches, or nothing to write
    BadSetting,    // a setting beyond what a machine tape can use
    NoMemory,      // not enough memory; the call threw std::bad_alloc
};

struct SaurerFileError {
    SaurerFileErrorCode code = SaurerFileErrorCode::None;
    // One line of English without the file's name, as a message puts it
    // after "FILE: "; empty for None.
    std::string message;
    // Byte offset in the file of what a damaged file gets wrong; -1 for none.
    long long offset = -1;
};

#endif
