#include "python/src/failure.h"

#include "tools/schiffli/formats/damage_cause.h"
#include "tools/schiffli/formats/design_io.h"

namespace py = pybind11;

namespace {

void raise(const Failure& failure) {
    const py::module_ errors = py::module_::import("schiffli._errors");
    const py::object type =
        errors.attr(failure.kind == Failure::Kind::File ? "FileError" : "UsageError");
    const py::object path =
        failure.path.empty() ? py::none() : py::object(FileSystemText(failure.path));
    const std::string message =
        failure.path.empty() ? failure.cause : failure.path + ": " + failure.cause;
    const py::object offset = failure.offset ? py::int_(*failure.offset) : py::object(py::none());
    const py::object error =
        type(FileSystemText(message), path, FileSystemText(failure.cause), offset);
    PyErr_SetObject(type.ptr(), error.ptr());
}

} // namespace

void ThrowFileFailure(std::string path, std::string cause) {
    const std::optional<std::uint64_t> offset = ByteOfCause(cause);
    throw Failure(Failure::Kind::File, std::move(path), std::move(cause), offset);
}

void ThrowUsageFailure(std::string cause) {
    throw Failure(Failure::Kind::Usage, {}, std::move(cause));
}

void ThrowDesignFailure(const DesignError& error) {
    ThrowFileFailure(error.file, error.cause);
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
