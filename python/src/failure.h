#ifndef SCHIFFLI_PYTHON_FAILURE_H
#define SCHIFFLI_PYTHON_FAILURE_H

#include <pybind11/pybind11.h>

#include <cstdint>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>

struct DesignError;

// A failure on its way to Python as one of the module's exceptions: a
// FileError for what went wrong with a file, a UsageError for an argument.
struct Failure : std::exception {
    enum class Kind { File, Usage };

    Kind kind = Kind::File;
    std::string shown; // the file as messages show it; empty when none is concerned
    std::optional<std::filesystem::path> file; // the file as the caller named it
    std::string cause;
    std::optional<std::uint64_t> offset; // of the damage in a damaged file

    Failure(Kind k, std::string s, std::optional<std::filesystem::path> f, std::string c,
            std::optional<std::uint64_t> at)
        : kind(k), shown(std::move(s)), file(std::move(f)), cause(std::move(c)), offset(at) {}
    const char* what() const noexcept override { return cause.c_str(); }
};

// A failure of the file the caller named, or of one a message names. A cause
// that names the byte of the damage gives the failure its offset.
[[noreturn]] void ThrowPathFailure(const std::filesystem::path& file, std::string cause);
[[noreturn]] void ThrowFileFailure(std::string shown, std::string cause);
[[noreturn]] void ThrowUsageFailure(std::string cause);
// A load or save of the caller's file that failed.
[[noreturn]] void ThrowDesignFailure(const std::filesystem::path& file, const DesignError& error);

// File-system text (names, and causes that quote them) as Python shows file
// names: bytes that are not UTF-8 survive as escapes.
pybind11::str FileSystemText(const std::string& text);

// Raises each Failure in Python as the exception of its kind.
void RegisterFailures();

#endif
