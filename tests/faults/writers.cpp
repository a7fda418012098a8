#include "tests/faults/writers.h"

#include "schiffli/core/saurer_file.h"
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

bool writeProfile(const std::wstring& path, int size) {
    const std::wstring value(std::size_t(size) * 16, L'7');
    return ProfileWriteString(L"PARAMETERS", L"MAX_STITCH", value.c_str(), path.c_str());
}

} // namespace

const std::vector<Writer>& AllWriters() {
    static const std::vector<Writer> all = {
        {"pat", "design.pat", saveDesign},
        {"settings", "t15.ini", writeProfile},
    };
    return all;
}
