// The library's own read and save, timed in the process that times the
// Python calls, so that both meet the same memory and the same disk.
#include "python/src/stitch_list.h"

#include <pybind11/stl/filesystem.h>

#include <chrono>
#include <stdexcept>

namespace py = pybind11;

namespace {

using Clock = std::chrono::steady_clock;

std::wstring wide(const std::filesystem::path& path) {
    const std::string& narrow = path.native();
    return std::wstring(narrow.begin(), narrow.end());
}

double readSeconds(const std::filesystem::path& path) {
    const std::wstring name = wide(path);
    CSaurerFile converter;
    py::gil_scoped_release unlocked;
    Design design;
    const auto start = Clock::now();
    if (!converter.Read(name.c_str(), design))
        throw std::runtime_error("the library cannot read the file");
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double saveSeconds(const SharedDesign& design, const std::filesystem::path& path) {
    const std::wstring name = wide(path);
    CSaurerFile converter;
    py::gil_scoped_release unlocked;
    const auto start = Clock::now();
    if (!converter.Save(name.c_str(), *design))
        throw std::runtime_error("the library cannot write the file");
    return std::chrono::duration<double>(Clock::now() - start).count();
}

} // namespace

PYBIND11_MODULE(_schiffli_timing, m) {
    py::module_::import("schiffli");
    m.def("read_seconds", &readSeconds, py::arg("path"),
          "Seconds that one CSaurerFile::Read of the file takes (ASCII names).");
    m.def("save_seconds", &saveSeconds, py::arg("stitches"), py::arg("path"),
          "Seconds that one CSaurerFile::Save of the stitch list takes (ASCII names).");
}
