#ifndef SCHIFFLI_PYTHON_FAILURE_H
#define SCHIFFLI_PYTHON_FAILURE_H

#include <pybind11/pybind11.h>

#include <cstdint>
#include <exception>
#include <optional>
#include <string>

struct DesignError;

// A failure on its way to Python as one of the module's exceptions: a
// FileError for what went wrong with a file, a UsageError for an argument.
struct Failure : std::exception {
    enum class Kind { File, Usage };

    Kind kind = Kind::File;
    std::string path; // as shown to people; empty when no file is concerned
    std::string cause;
    std::optional<std::uint64_t> offset; // of the damage in a damaged file

    Failure(Kind k, std::string p, std::string c, std::optional<std::uint64_t> at = {})
        : kind(k), path(std::move(p)), cause(std::move(c)), offset(at) {}
    const char* what() const noexcept override { return cause.c_str(); }
};

// A cause that names the byte of the damage gives the failure its offset.
[[noreturn]] void ThrowFileFailure(std::string path, std::string cause);
[[noreturn]] void ThrowUsageFailure(std::string cause);
[[noreturn]] void ThrowDesignFailure(const DesignError& error);

// File-system text (names, and causes that quote them) as Python shows file
// names: bytes that are not UTF-8 survive as escapes.
pybind11::str FileSystemText(const std::string& text);

// Raises each Failure in Python as the exception of its kind.
void RegisterFailures();

#endif
