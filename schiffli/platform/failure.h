#ifndef SCHIFFLI_PLATFORM_FAILURE_H
#define SCHIFFLI_PLATFORM_FAILURE_H

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

// What a failure was about, for a caller that acts on it (Python's exception
// types) rather than shows it.
enum class FailureKind {
    None,       // no failure
    Unreadable, // the file cannot be opened or read, or names no format
    Unwritable, // the target cannot be created or replaced
    Damaged,    // the content is no file of its format
    Refused,    // a sound file or design that cannot serve the call (a pattern it lacks)
    NoMemory,   // not enough memory for the file
    Usage,      // an argument of the call, not a file, is at fault
};

// One failure as it travels up from where it happened to the edge that puts
// it into words: each layer fills in what it knows (the file, the offset),
// none turns it into text and back.
struct Failure {
    std::filesystem::path path; // the file concerned as the caller named it; empty for none
    FailureKind kind = FailureKind::None;
    std::optional<std::uint64_t> offset; // of the damage that text describes, in a damaged file
    std::error_code system;              // the system's cause, where it refused the file
    std::string text;                    // the cause alone: no file name, no offset

    // A failure of kind with text, at offset when there is one.
    static Failure Of(FailureKind kind, std::string text,
                      std::optional<std::uint64_t> offset = std::nullopt) {
        Failure failure;
        failure.kind = kind;
        failure.text = std::move(text);
        failure.offset = offset;
        return failure;
    }

    // The same failure, of the file at file.
    Failure For(std::filesystem::path file) const {
        Failure failure = *this;
        failure.path = std::move(file);
        return failure;
    }

    // The cause as a message puts it after "FILE: ": "at byte 1000: a digit
    // has the code 111" where the offset is known, else the text alone.
    std::string Cause() const {
        return offset ? "at byte " + std::to_string(*offset) + ": " + text : text;
    }
};

#endif
