#ifndef SCHIFFLI_PLATFORM_FILE_EXCEPTION_H
#define SCHIFFLI_PLATFORM_FILE_EXCEPTION_H

#include <stdexcept>
#include <system_error>

// Raised by the file classes when the system refuses a read or a write;
// carries the system's cause.
class CFileException : public std::runtime_error {
public:
    CFileException(const char* what, std::error_code cause)
        : std::runtime_error(what), m_cause(cause) {}

    const std::error_code& Cause() const noexcept { return m_cause; }

private:
    std::error_code m_cause;
};

#endif
