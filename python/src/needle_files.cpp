#include "tools/schiffli/machine/needle_files.h"
#include "python/src/bindings.h"
#include "python/src/failure.h"
#include "tools/schiffli/platform_files.h"

#include <pybind11/numpy.h>
#include <pybind11/stl/filesystem.h>

#include <cstdint>
#include <tuple>

namespace py = pybind11;
namespace fs = std::filesystem;

namespace {

// A machine record of the design data file with the host's byte, as NumPy
// holds it.
struct RecordRow {
    std::uint8_t value;
    std::uint8_t code;
    std::int16_t arg1;
    std::int16_t arg2;
};

// A pattern crosses to Python as its needle count, its packed bytes (spare
// bits included) and its rapport.
py::list partsOf(const TevSaurerNPArray& patterns) {
    py::list parts;
    for (const TevSaurerNeedlesPattern& p : patterns)
        parts.append(py::make_tuple(p.getNumberOfNeedles(),
                                    py::bytes(reinterpret_cast<const char*>(p.getNeedlesPattern()),
                                              p.getNeedlesPatternSize()),
                                    p.getRapport()));
    return parts;
}

TevSaurerNPArray patternsOf(const py::iterable& parts) {
    TevSaurerNPArray patterns;
    for (const py::handle part : parts) {
        const auto [needles, bytes, rapport] =
            part.cast<std::tuple<unsigned, std::string, unsigned>>();
        if (bytes.size() < (std::size_t(needles) + 7) / 8)
            throw py::value_error("fewer bytes than the needles take");
        TevSaurerNeedlesPattern pattern(0);
        pattern.setNeedlesPattern(needles, reinterpret_cast<const unsigned char*>(bytes.data()));
        pattern.setRapport(rapport);
        patterns.push_back(pattern);
    }
    return patterns;
}

py::array_t<RecordRow> rowsOf(const std::vector<TevSaurerFileRec>& records) {
    py::array_t<RecordRow> rows(py::ssize_t(records.size()));
    auto out = rows.mutable_unchecked<1>();
    for (std::size_t i = 0; i < records.size(); ++i)
        out(py::ssize_t(i)) = RecordRow{records[i].value, records[i].saurer.code,
                                        records[i].saurer.arg1, records[i].saurer.arg2};
    return rows;
}

std::vector<TevSaurerFileRec> recordsOf(const py::array_t<RecordRow, py::array::c_style>& rows) {
    std::vector<TevSaurerFileRec> records(std::size_t(rows.size()));
    const auto in = rows.unchecked<1>();
    for (std::size_t i = 0; i < records.size(); ++i) {
        const RecordRow& row = in(py::ssize_t(i));
        records[i].value = row.value;
        records[i].saurer.code = row.code;
        records[i].saurer.arg1 = row.arg1;
        records[i].saurer.arg2 = row.arg2;
    }
    return records;
}

// The tool's load or save, without the GIL.
template <typename Call> void run(const fs::path& path, Call call) {
    Failure failure;
    bool done = false;
    {
        py::gil_scoped_release unlocked;
        done = call(failure);
    }
    if (done)
        return;
    failure.path = path;
    ThrowFailure(std::move(failure));
}

py::list readNpf(const fs::path& path) {
    NeedleData data;
    run(path, [&](Failure& failure) { return LoadNpf(path, data, failure); });
    return partsOf(data.patterns);
}

void writeNpf(const fs::path& path, const py::iterable& parts) {
    NeedleData data;
    data.patterns = patternsOf(parts);
    run(path, [&](Failure& failure) { return SaveNpf(path, data, failure); });
}

py::tuple readPsr(const fs::path& path) {
    NeedleData data;
    run(path, [&](Failure& failure) { return LoadPsr(path, data, failure); });
    return py::make_tuple(partsOf(data.patterns), rowsOf(data.records));
}

void writePsr(const fs::path& path, const py::iterable& parts,
              const py::array_t<RecordRow, py::array::c_style>& rows) {
    NeedleData data;
    data.patterns = patternsOf(parts);
    data.records = recordsOf(rows);
    run(path, [&](Failure& failure) { return SavePsr(path, data, failure); });
}

} // namespace

void BindNeedleFiles(py::module_& m) {
    PYBIND11_NUMPY_DTYPE(RecordRow, value, code, arg1, arg2);
    m.attr("RECORD_DTYPE") = py::dtype::of<RecordRow>();
    m.def("read_npf", &readNpf, py::arg("path"),
          "[(needles, packed bytes, rapport), ...] of a needle-pattern file.");
    m.def("write_npf", &writeNpf, py::arg("path"), py::arg("patterns"),
          "Writes a needle-pattern file, replacing it only when complete.");
    m.def("read_psr", &readPsr, py::arg("path"), "(patterns, records) of a design data file.");
    m.def("write_psr", &writePsr, py::arg("path"), py::arg("patterns"), py::arg("records"),
          "Writes a design data file, replacing it only when complete.");
}
