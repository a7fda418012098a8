#include "fuzz/machine_file.h"

#include "fuzz/fuzz_support.h"
#include "fuzz/sample_designs.h"

#include <string>

namespace {

using Stitches = TevXArray<TevStitch>;

std::wstring scratch(const char* stem, const char* ext) {
    return ScratchPath(std::string(stem) + "." + ext);
}

// Saves the list and reads the file back with the same converter.
Stitches saveAndRead(CSaurerFile& converter, const char* ext, Stitches& list) {
    const std::wstring path = scratch("saved", ext);
    Require(converter.Save(path.c_str(), list) == 1, "a list that was read saves");
    Stitches back;
    Require(converter.Read(path.c_str(), back) == 1, "a saved list reads back");
    return back;
}

// Same points and stitch types, colours and records aside.
bool samePath(const Stitches& a, const Stitches& b) {
    if (a.length() != b.length())
        return false;
    for (int i = 0; i < a.length(); ++i)
        if (a[i].getPoint() != b[i].getPoint() || a[i].getFlags() != b[i].getFlags())
            return false;
    return true;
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

void CheckMachineFile(const CSaurerFile& prototype, const char* ext, const std::uint8_t* data,
                      std::size_t size) {
    // A fresh copy, so that no state carries over from an earlier input.
    CSaurerFile converter(prototype);
    const std::wstring input = scratch("input", ext);
    WriteScratch(input, data, size);
    Stitches first;
    const int result = converter.Read(input.c_str(), first);
    Require(result == (first.length() > 0 ? 1 : 0), "the result says whether stitches came");
    if (!result)
        return;
    Stitches second = saveAndRead(converter, ext, first);
    Stitches third = saveAndRead(converter, ext, second);
    Require(samePath(third, second), "a list that came back from a save keeps its path");
    // Values that the format cannot hold settle within one more round: a
    // colour above the machine's last one, for instance.
    const Stitches fourth = saveAndRead(converter, ext, third);
    Require(fourth == third, "saving and reading settles");
}
