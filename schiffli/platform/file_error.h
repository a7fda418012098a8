#ifndef SCHIFFLI_PLATFORM_FILE_ERROR_H
#define SCHIFFLI_PLATFORM_FILE_ERROR_H

#include <string>
#include <system_error>

// Why the platform refused a file, where the system has no code of its own
// for it. System causes travel as std::error_code in the generic category
// (errno values), on Windows too where a code has an errno twin.
enum class FileError {
    IsFolder = 1,
    IsFifo,
    IsDevice,
    NotRegular, // a socket or anything else that is no plain file
    ShortRead,  // fewer bytes than the length taken before reading
    TooLarge,   // more than this process can address
    Guarded,    // a file the caller keeps from being replaced (CAtomicFileGroup::Guard)
};

const std::error_category& FileErrorCategory();

inline std::error_code make_error_code(FileError e) {
    return std::error_code(static_cast<int>(e), FileErrorCategory());
}

namespace std {
template <> struct is_error_code_enum<FileError> : true_type {};
} // namespace std

// The cause as a message puts it after a colon: "permission denied",
// "no space left on device".
std::string DescribeCause(const std::error_code& cause);

// What failed and why: "cannot write the file: permission denied". A refusal
// of the platform's own says it all alone: "is a FIFO, not a file".
std::string DescribeFailure(const char* failed, const std::error_code& cause);

#endif
