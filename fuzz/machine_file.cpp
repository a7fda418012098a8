#include "fuzz/machine_file.h"

#include "fuzz/fuzz_support.h"
#include "fuzz/sample_designs.h"

#include <string>

namespace {

std::wstring scratch(const char* stem, const char* ext) {
    return ScratchPath(std::string(stem) + "." + ext);
}

} // namespace

void WriteMachineSeeds(const char* ext) {
    CSaurerFile converter;
    for (auto& [name, design] : SampleDesigns()) {
        const std::wstring path = scratch(name.c_str(), ext);
        if (converter.Save(path.c_str(), design) == 1)
            SaveSeed(name + "." + ext, ReadScratch(path));
    }
}

Stitches ReadInput(CSaurerFile& converter, const char* ext, const std::uint8_t* data,
                   std::size_t size) {
    const std::wstring input = scratch("input", ext);
    WriteScratch(input, data, size);
    Stitches list;
    const int result = converter.Read(input.c_str(), list);
    Require(result == (list.length() > 0 ? 1 : 0), "the result says whether stitches came");
    return list;
}

Stitches SaveAndReadBack(const CSaurerFile& prototype, CSaurerFile& converter, const char* ext,
                         Stitches& list) {
    const std::wstring path = scratch("saved", ext);
    const std::wstring fresh = scratch("fresh", ext);
    Require(converter.Save(path.c_str(), list) == 1, "a list that was read saves");
    CSaurerFile other(prototype);
    Require(other.Save(fresh.c_str(), list) == 1, "a list that was read saves");
    Require(ReadScratch(path) == ReadScratch(fresh), "a save does not depend on earlier calls");
    Stitches back;
    Require(converter.Read(path.c_str(), back) == 1, "a saved list reads back");
    return back;
}

bool SamePath(const Stitches& a, const Stitches& b) {
    if (a.length() != b.length())
        return false;
    for (int i = 0; i < a.length(); ++i)
        if (a[i].getPoint() != b[i].getPoint() || a[i].getFlags() != b[i].getFlags())
            return false;
    return true;
}
