/*
 * Carries stitch lists through machine files in the scratch folder, since the converter reads and
 * saves by path. Raw input becomes a list either by being read as a file or by being cut into
 * fixed records. The save checks then compare a used converter with a fresh one and can read the
 * result back.
 */
#include "fuzz/machine_file.h"

#include "fuzz/fuzz_support.h"
#include "fuzz/sample_designs.h"

#include <string>

namespace {

// Enough stitches for every pair of types, few enough to save fast.
constexpr std::size_t kDesignBytes = 64 * 8;

std::wstring scratch(const char* stem, const char* ext) {
    return ScratchPath(std::string(stem) + "." + ext);
}

} // namespace

void WriteMachineSeeds(const char* ext) {
    CSaurerFile converter;
    for (auto& [name, design] : SampleDesigns()) {
        const std::wstring path = scratch(name.c_str(), ext);
        // A design that this format does not save gives no seed.
        if (converter.Save(path.c_str(), design) == 1)
            SaveSeed(name + "." + ext, ReadScratch(path));
    }
}

Stitches ReadInput(CSaurerFile& converter, const char* ext, const std::uint8_t* data,
                   std::size_t size) {
    // One fixed name, overwritten by each input.
    const std::wstring input = scratch("input", ext);
    WriteScratch(input, data, size);
    Stitches list;
    const int result = converter.Read(input.c_str(), list);
    Require(result == (list.length() > 0 ? 1 : 0), "the result says whether stitches came");
    return list;
}

Stitches DesignFromBytes(const std::uint8_t* data, std::size_t size) {
    Stitches design;
    // Takes whole records only: 20 bytes give two stitches and the last 4 are ignored.
    for (std::size_t at = 0; at + 8 <= size && at < kDesignBytes; at += 8) {
        const std::uint8_t* b = data + at;
        TevStitch s;
        s.setFlags(b[0]);
        s.setColor(b[1]);
        // The cast to short brings in the sign: bytes FF FE make 65534, which becomes -2.
        s.setPoint(TevCoord<short>(short(b[2] << 8 | b[3]), short(b[4] << 8 | b[5])));
        TevSaurer record;
        record.code = b[6];
        record.arg1 = b[7];
        s.setSaurer(record);
        design.add(s);
    }
    return design;
}

std::wstring CheckSave(const CSaurerFile& prototype, CSaurerFile& converter, const char* ext,
                       Stitches& list) {
    // Two names, so that the second save leaves the first file there to compare.
    const std::wstring path = scratch("saved", ext);
    const std::wstring fresh = scratch("fresh", ext);
    Require(converter.Save(path.c_str(), list) == 1, "a list saves");
    // Prototype must not have read or saved anything itself, or the copy would carry that state
    // along.
    CSaurerFile other(prototype);
    Require(other.Save(fresh.c_str(), list) == 1, "a list saves");
    Require(ReadScratch(path) == ReadScratch(fresh), "a save does not depend on earlier calls");
    return path;
}

Stitches SaveAndReadBack(const CSaurerFile& prototype, CSaurerFile& converter, const char* ext,
                         Stitches& list) {
    const std::wstring path = CheckSave(prototype, converter, ext, list);
    Stitches back;
    // Read gives 1 only when stitches came, so the list must leave at least one in the file.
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
