/*
 * Makes samples of stitches, needle patterns and settings and sends each through one of the
 * library's writers. The writing functions share one signature, so the table at the end can hold
 * them as plain pointers, and each turns the single size into its own amount of content. A test
 * picks a row, passes a path and a size, and gets true on success.
 */
#include "tests/faults/writers.h"

#include "schiffli/core/saurer_file.h"
#include "schiffli/needles/needles_pattern_array.h"
#include "schiffli/needles/saurer_data.h"
#include "schiffli/platform/profile.h"

namespace {

TevXArray<TevStitch> zigzag(int stitches) {
    TevXArray<TevStitch> list;
    for (int i = 0; i < stitches; ++i) {
        TevStitch s;
        s.setPoint(TevCoord<short>(short(i % 1000 * 3), short(i % 2 ? 40 : -40)));
        list.add(s);
    }
    return list;
}

bool saveDesign(const std::wstring& path, int size) {
    CSaurerFile converter;
    TevXArray<TevStitch> list = zigzag(size * 10);
    return converter.Save(path.c_str(), list) == 1;
}

TevSaurerNPArray patterns(int count) {
    TevSaurerNPArray array;
    for (int i = 0; i < count; ++i) {
        TevSaurerNeedlesPattern p(1008);
        // The needle index wraps to stay below the pattern's 1008: pattern 1007 sets needle 1007,
        // pattern 1008 needle 0 again.
        p.setNeedle(unsigned(i % 1008), 1);
        p.setRapport(unsigned(i));
        array.push_back(p);
    }
    return array;
}

bool exportPatterns(const std::wstring& path, int size) {
    return patterns(size + 1).exp(path.c_str());
}

bool saveData(const std::wstring& path, int size) {
    std::vector<TevSaurerFileRec> records(std::size_t(size) * 10);
    return saveSaurerData(path.c_str(), patterns(size), records);
}

bool writeProfile(const std::wstring& path, int size) {
    const std::wstring value(std::size_t(size) * 16, L'7');
    const ProfileEntry entry{L"MAX_STITCH", value.c_str()};
    return ProfileCreate(L"PARAMETERS", &entry, 1, path.c_str());
}

} // namespace

// The table is built on the first call, so it is ready even when test suites are registered during
// static initialisation. Tests refer to writers by their index here.
const std::vector<Writer>& AllWriters() {
    static const std::vector<Writer> all = {
        {"t15", "design.t15", saveDesign},     {"pat", "design.pat", saveDesign},
        {"npf", "design.NPF", exportPatterns}, {"psr", "design.PSR", saveData},
        {"settings", "t15.ini", writeProfile},
    };
    return all;
}
