#include "python/src/failure.h"

#include "tools/schiffli/formats/damage_cause.h"
#include "tools/schiffli/formats/design_io.h"
#include "tools/schiffli/platform_files.h"

namespace py = pybind11;
namespace fs = std::filesystem;

namespace {

// The path attribute: the file as the caller named it where it is theirs.
py::object pathOf(const Failure& failure) {
    if (failure.file)
        return FileSystemText(failure.file->native());
    return failure.shown.empty() ? py::object(py::none())
                                 : py::object(FileSystemText(failure.shown));
}

void raise(const Failure& failure) {
    const py::module_ errors = py::module_::import("schiffli._errors");
    const py::object type =
        errors.attr(failure.kind == Failure::Kind::File ? "FileError" : "UsageError");
    const std::string message =
        failure.shown.empty() ? failure.cause : failure.shown + ": " + failure.cause;
    const py::object offset = failure.offset ? py::int_(*failure.offset) : py::object(py::none());
    const py::object error =
        type(FileSystemText(message), pathOf(failure), FileSystemText(failure.cause), offset);
    PyErr_SetObject(type.ptr(), error.ptr());
}

[[noreturn]] void throwFile(std::string shown, std::optional<fs::path> file, std::string cause) {
    const std::optional<std::uint64_t> offset = ByteOfCause(cause);
    throw Failure(Failure::Kind::File, std::move(shown), std::move(file), std::move(cause), offset);
}

} // namespace

void ThrowPathFailure(const fs::path& file, std::string cause) {
    throwFile(DisplayPath(file), file, std::move(cause));
}

void ThrowFileFailure(std::string shown, std::string cause) {
    throwFile(std::move(shown), std::nullopt, std::move(cause));
}

void ThrowUsageFailure(std::string cause) {
    throw Failure(Failure::Kind::Usage, {}, std::nullopt, std::move(cause), std::nullopt);
}

void ThrowDesignFailure(const fs::path& file, const DesignError& error) {
    throwFile(error.file, file, error.cause);
}

py::str FileSystemText(const std::string& text) {
    PyObject* decoded = PyUnicode_DecodeFSDefaultAndSize(text.data(), Py_ssize_t(text.size()));
    if (!decoded)
        throw py::error_already_set();
    return py::reinterpret_steal<py::str>(decoded);
}

void RegisterFailures() {
    py::register_exception_translator([](std::exception_ptr pending) {
        try {
            if (pending)
                std::rethrow_exception(pending);
        } catch (const Failure& failure) {
            try {
                raise(failure);
            } catch (py::error_already_set& e) {
                e.restore();
            }
        }
    });
}
