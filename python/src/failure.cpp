#include "python/src/failure.h"

#include "tools/schiffli/platform_files.h"

namespace py = pybind11;
namespace fs = std::filesystem;

namespace {

// The path attribute: the file as the caller named it where it is theirs.
py::object pathOf(const RaisedFailure& raised) {
    if (!raised.failure.path.empty())
        return FileSystemText(raised.failure.path.native());
    return raised.shown.empty() ? py::object(py::none()) : py::object(FileSystemText(raised.shown));
}

void raise(const RaisedFailure& raised) {
    const Failure& failure = raised.failure;
    const py::module_ errors = py::module_::import("schiffli._errors");
    const py::object type =
        errors.attr(failure.kind == FailureKind::Usage ? "UsageError" : "FileError");
    const std::string shown = failure.path.empty() ? raised.shown : DisplayPath(failure.path);
    const std::string cause = failure.Cause();
    const std::string message = shown.empty() ? cause : shown + ": " + cause;
    const std::optional<std::uint64_t> at = failure.offset ? failure.offset : raised.damagedAt;
    const py::object offset = at ? py::int_(*at) : py::object(py::none());
    const py::object error =
        type(FileSystemText(message), pathOf(raised), FileSystemText(cause), offset);
    PyErr_SetObject(type.ptr(), error.ptr());
}

} // namespace

void ThrowFailure(Failure failure) {
    throw RaisedFailure(std::move(failure), {});
}

void ThrowPathFailure(const fs::path& file, std::string cause) {
    Failure failure = Failure::Of(FailureKind::Unreadable, std::move(cause));
    failure.path = file;
    ThrowFailure(std::move(failure));
}

void ThrowFileFailure(std::string shown, std::string cause) {
    throw RaisedFailure(Failure::Of(FailureKind::Unreadable, std::move(cause)), std::move(shown));
}

void ThrowUsageFailure(std::string cause) {
    ThrowFailure(Failure::Of(FailureKind::Usage, std::move(cause)));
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
        } catch (const RaisedFailure& failure) {
            try {
                raise(failure);
            } catch (py::error_already_set& e) {
                e.restore();
            }
        }
    });
}
