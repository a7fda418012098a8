#include "fuzz/fuzz_support.h"
#include "fuzz/machine_file.h"

// Any bytes as a PAT file, and as a design to save. Properties: the design
// saves, the same bytes whatever the converter did before; what was read
// keeps its points and types after one save and read, and one more round
// leaves the list as it is (values that the format cannot hold, such as a
// colour above the machine's last one, take that round to settle).

void WriteSeeds() {
    WriteMachineSeeds("pat");
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const CSaurerFile prototype;
    CSaurerFile converter(prototype); // no state carries over from an earlier input
    Stitches design = DesignFromBytes(data, size);
    if (design.length() > 0) {
        const std::wstring saved = CheckSave(prototype, converter, "pat", design);
        Stitches back;
        converter.Read(saved.c_str(), back);
    }
    Stitches first = ReadInput(converter, "pat", data, size);
    if (first.length() == 0)
        return 0;
    Stitches second = SaveAndReadBack(prototype, converter, "pat", first);
    Stitches third = SaveAndReadBack(prototype, converter, "pat", second);
    Require(SamePath(third, second), "a list that came back from a save keeps its path");
    const Stitches fourth = SaveAndReadBack(prototype, converter, "pat", third);
    Require(fourth == third, "saving and reading settles");
    return 0;
}
