#include "fuzz/fuzz_support.h"
#include "fuzz/machine_file.h"
#include "schiffli/codec/stitch_type.h"
#include "tests/support/t15_round_trip.h"

#include <algorithm>

// Any bytes as a T15 file, read with and without the borer offset
// compensation (without it, the offset that a save adds around each borer
// section would come back as a move, so those saves use no offset), and as a
// design to save. Properties: the design and what was read save, the same
// bytes whatever the converter did before, and read back. A list need not
// come back the same, not even after a round: short ordinary stitches are
// dropped, and whether a step reads as a jump or a stitch follows the
// machine's jump mode. The bytes also make a design as a host makes it,
// which must read back as its needle points.

namespace {

// As many stitches as the other designs the bytes make.
constexpr std::size_t kHostDesignBytes = 64 * 6;

constexpr unsigned char kHostTypes[] = {kStitchNormal,    kStitchNormal, kStitchJump,
                                        kStitchStopColor, kStitchStop,   kStitchCommand4,
                                        kStitchCommand6,  kStitchBorerOn};

short clamped(int v) {
    return static_cast<short>(std::clamp(v, -32768, 32767));
}

// Six bytes a stitch: the type (a borer stitch turns the borer on or off,
// whichever it is not; bit 7 set makes the stitch far), colour, then x and y,
// 16 bits each, big-endian: the point of a far stitch, else (in the low
// bytes) a move of up to 128 units. Command and borer-on stitches move with
// the needle as it stands, so they stay within one machine step of the stitch
// before; ordinary stitches move by more than the default minimum stitch, so
// that none is dropped.
Stitches hostDesignFromBytes(const std::uint8_t* data, std::size_t size) {
    Stitches design;
    bool borer = false;
    TevCoord<short> at;
    for (std::size_t i = 0; i + 6 <= size && i < kHostDesignBytes; i += 6) {
        const std::uint8_t* b = data + i;
        unsigned char type = kHostTypes[(b[0] & 0x7F) % sizeof kHostTypes];
        if (type == kStitchBorerOn) {
            type = borer ? kStitchBorerOff : kStitchBorerOn;
            borer = !borer;
        }
        const int dx = static_cast<signed char>(b[3]), dy = static_cast<signed char>(b[5]);
        TevCoord<short> p(clamped(at.x + dx), clamped(at.y + dy));
        if (type == kStitchCommand4 || type == kStitchBorerOn)
            p = TevCoord<short>(clamped(at.x + dx % 31), clamped(at.y + dy % 31));
        else if (b[0] & 0x80)
            p = TevCoord<short>(short(b[2] << 8 | b[3]), short(b[4] << 8 | b[5]));
        if (type == kStitchNormal && std::abs(p.x - at.x) <= 1 && std::abs(p.y - at.y) <= 1)
            p.x = clamped(at.x + (at.x < 0 ? 2 : -2));
        TevStitch s;
        s.setFlags(type);
        s.setColor(b[1]);
        s.setPoint(p);
        design.add(s);
        at = p;
    }
    return design;
}

void checkHostDesign(const CSaurerFile& prototype, CSaurerFile& converter, const std::uint8_t* data,
                     std::size_t size) {
    Stitches design = hostDesignFromBytes(data, size);
    if (design.length() == 0)
        return;
    const auto expected = ExpectedT15NeedlePoints(design, prototype);
    Require(expected.has_value(), "a host design is within the round-trip rules");
    const std::wstring path = ScratchPath("host.t15");
    Require(converter.Save(path.c_str(), design) == 1, "a host design saves");
    Stitches back;
    Require(converter.Read(path.c_str(), back) == 1, "a saved host design reads back");
    Require(T15NeedlePoints(back) == *expected, "a host design reads back as its needle points");
}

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
        checkHostDesign(prototype, converter, data, size);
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
