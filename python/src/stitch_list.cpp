#include "python/src/stitch_list.h"

#include <pybind11/numpy.h>

#include <cstring>
#include <type_traits>

namespace py = pybind11;

namespace {

static_assert(std::is_trivially_copyable_v<TevStitch>, "stitches are viewed as plain bytes");

// Where each field sits in a stitch of the model, as the record describes it.
struct FieldAt {
    const char* name;
    const char* format;
    std::size_t offset;
};
constexpr FieldAt kStitchFields[] = {
    {"type", "u1", 5}, {"x", "i2", 0},    {"y", "i2", 2},     {"color", "u1", 4},
    {"code", "u1", 6}, {"arg1", "i2", 8}, {"arg2", "i2", 10},
};

// One stitch whose fields each hold a different value, to find them by.
TevStitch probeStitch() {
    TevStitch s;
    s.setPoint(TevCoord<short>(0x0102, 0x0304));
    s.setColor(0x05);
    s.setFlags(0x06);
    TevSaurer record;
    record.code = 0x07;
    record.arg1 = 0x0809;
    record.arg2 = 0x0A0B;
    s.setSaurer(record);
    return s;
}

long fieldValue(const unsigned char* stitch, const FieldAt& field) {
    if (field.format[0] == 'u') // one unsigned byte
        return stitch[field.offset];
    std::int16_t value;
    std::memcpy(&value, stitch + field.offset, sizeof value);
    return value;
}

const py::dtype& stitchDtype() {
    // Kept for the life of the process: NumPy may still use it while the
    // interpreter shuts down.
    static const py::dtype* dtype = [] {
        py::list names, formats, offsets;
        for (const FieldAt& field : kStitchFields) {
            names.append(field.name);
            formats.append(field.format);
            offsets.append(field.offset);
        }
        return new py::dtype(names, formats, offsets, py::ssize_t(sizeof(TevStitch)));
    }();
    return *dtype;
}

// An array over the design's own stitches, which keeps them alive.
py::array view(const SharedDesign& design) {
    auto* owner = new SharedDesign(design);
    const py::capsule keep(owner, [](void* p) { delete static_cast<SharedDesign*>(p); });
    return py::array(stitchDtype(), {py::ssize_t(design->length())},
                     {py::ssize_t(sizeof(TevStitch))}, design->data(), keep);
}

// From an array of exactly the stitch record, C-contiguous and aligned: the
// bytes are the stitches.
SharedDesign fromArray(const py::array& array) {
    const bool exact = array.dtype().equal(stitchDtype()) && array.ndim() == 1 &&
                       (array.flags() & py::array::c_style) &&
                       (array.flags() & py::detail::npy_api::NPY_ARRAY_ALIGNED_);
    if (!exact)
        throw py::type_error("expected a one-dimensional, contiguous array of STITCH_DTYPE");
    auto design = std::make_shared<Design>();
    const auto count = int(array.shape(0));
    const auto* bytes = static_cast<const unsigned char*>(array.data());
    design->reserve(count);
    TevStitch stitch;
    for (int i = 0; i < count; ++i) {
        std::memcpy(static_cast<void*>(&stitch), bytes + std::size_t(i) * sizeof stitch,
                    sizeof stitch);
        design->add(stitch);
    }
    return design;
}

} // namespace

void CheckStitchLayout() {
    const TevStitch probe = probeStitch();
    unsigned char bytes[sizeof(TevStitch)];
    std::memcpy(bytes, static_cast<const void*>(&probe), sizeof bytes);
    const long expected[] = {0x06, 0x0102, 0x0304, 0x05, 0x07, 0x0809, 0x0A0B};
    for (std::size_t i = 0; i < std::size(kStitchFields); ++i)
        if (fieldValue(bytes, kStitchFields[i]) != expected[i])
            throw py::import_error(std::string("the stitch model keeps its field ") +
                                   kStitchFields[i].name +
                                   " elsewhere than the stitch array expects");
}

void BindStitchList(py::module_& m) {
    m.attr("STITCH_DTYPE") = stitchDtype();
    py::class_<Design, SharedDesign>(m, "StitchList",
                                     "The stitches of a design, as the library holds them.")
        .def(py::init<>())
        .def_static("from_array", &fromArray, py::arg("array"),
                    "A copy of an array of STITCH_DTYPE, made in one pass.")
        .def(
            "array", [](const SharedDesign& d) { return view(d); },
            "The stitches in place, as an array of STITCH_DTYPE.")
        .def("__len__", &Design::length)
        .def(
            "__eq__", [](const Design& a, const Design& b) { return a == b; }, py::is_operator());
}
