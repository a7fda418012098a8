#ifndef SCHIFFLI_PLATFORM_FILE_EXCEPTION_H
#define SCHIFFLI_PLATFORM_FILE_EXCEPTION_H

#include <stdexcept>

// Raised by the file classes when the system refuses a read or a write.
class CFileException : public std::runtime_error {
public:
    explicit CFileException(const char* what) : std::runtime_error(what) {}
};

#endif
