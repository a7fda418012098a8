#include "fuzz/fuzz_support.h"
#include "fuzz/machine_file.h"

// Any bytes as a T15 file, read with and without the borer offset
// compensation (without it, the offset that a save adds around each borer
// section would come back as a move, so those saves use no offset), and as a
// design to save. Properties: the design and what was read save, the same
// bytes whatever the converter did before, and read back. A list need not
// come back the same, not even after a round: short ordinary stitches are
// dropped, and whether a step reads as a jump or a stitch follows the
// machine's jump mode.

namespace {

CSaurerFile converterWith(int autoBorerOffset) {
    CSaurerFile converter;
    converter.SetSetting(L"AUTO_BORER_OFFSET", autoBorerOffset);
    if (!autoBorerOffset) {
        converter.SetSetting(L"BORER_OFFSET_X", 0);
        converter.SetSetting(L"BORER_OFFSET_Y", 0);
    }
    return converter;
}

} // namespace

void WriteSeeds() {
    WriteMachineSeeds("t15");
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const CSaurerFile prototypes[] = {converterWith(0), converterWith(1)};
    for (const CSaurerFile& prototype : prototypes) {
        CSaurerFile converter(prototype);
        Stitches design = DesignFromBytes(data, size);
        if (design.length() > 0)
            SaveAndReadBack(prototype, converter, "t15", design);
        Stitches first = ReadInput(converter, "t15", data, size);
        if (first.length() == 0)
            continue;
        Stitches second = SaveAndReadBack(prototype, converter, "t15", first);
        SaveAndReadBack(prototype, converter, "t15", second);
    }
    return 0;
}
