#ifndef SCHIFFLI_PYTHON_FAILURE_H
#define SCHIFFLI_PYTHON_FAILURE_H

#include "schiffli/platform/failure.h"

#include <pybind11/pybind11.h>

#include <cstdint>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>

// A failure on its way to Python as one of the module's exceptions: a
// UsageError for an argument, a FileError for everything else.
struct RaisedFailure : std::exception {
    Failure failure;
    // The file as messages show it, where the failure has no path of the
    // caller's; empty when no file is concerned.
    std::string shown;
    // The damage's offset where the text tells it in words of its own (an
    // input's damage under strict), so that Cause() does not say it again.
    std::optional<std::uint64_t> damagedAt;

    RaisedFailure(Failure f, std::string s, std::optional<std::uint64_t> at = std::nullopt)
        : failure(std::move(f)), shown(std::move(s)), damagedAt(at) {}
    const char* what() const noexcept override { return failure.text.c_str(); }
};

// A failure as the layers below hand it up, its path the caller's file.
[[noreturn]] void ThrowFailure(Failure failure);
// A failure of the file the caller named, or of one a message names.
[[noreturn]] void ThrowPathFailure(const std::filesystem::path& file, std::string cause);
[[noreturn]] void ThrowFileFailure(std::string shown, std::string cause);
[[noreturn]] void ThrowUsageFailure(std::string cause);

// File-system text (names, and causes that quote them) as Python shows file
// names: bytes that are not UTF-8 survive as escapes.
pybind11::str FileSystemText(const std::string& text);

// Raises each RaisedFailure in Python as the exception of its kind.
void RegisterFailures();

#endif
