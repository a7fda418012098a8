#include "tests/faults/writers.h"

#include "schiffli/platform/profile.h"

namespace {

bool writeProfile(const std::wstring& path, int size) {
    const std::wstring value(std::size_t(size) * 16, L'7');
    return ProfileWriteString(L"PARAMETERS", L"MAX_STITCH", value.c_str(), path.c_str());
}

} // namespace

const std::vector<Writer>& AllWriters() {
    static const std::vector<Writer> all = {
        {"settings", "t15.ini", writeProfile},
    };
    return all;
}
