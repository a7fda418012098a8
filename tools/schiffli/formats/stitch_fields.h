#ifndef SCHIFFLI_TOOLS_STITCH_FIELDS_H
#define SCHIFFLI_TOOLS_STITCH_FIELDS_H

#include "schiffli/schiffli.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The seven numbers of a stitch in the stitch lists, in column order: the
// CSV header and the JSON keys are these names.
struct StitchField {
    std::string_view name;
    int min;
    int max;
};

constexpr int kStitchFieldCount = 7;
using StitchValues = std::array<int, kStitchFieldCount>;

inline constexpr std::array<StitchField, kStitchFieldCount> kStitchFields = {{
    {"type", 0, 9},
    {"x", -32768, 32767},
    {"y", -32768, 32767},
    {"color", 0, 255},
    {"code", 0, 255},
    {"arg1", -32768, 32767},
    {"arg2", -32768, 32767},
}};

// The types the host gives a stitch; a list holding any other is refused.
constexpr bool IsStitchType(int type) {
    switch (type) {
    case kStitchNormal:
    case kStitchJump:
    case kStitchStopColor:
    case kStitchStop:
    case kStitchCommand4:
    case kStitchCommand6:
    case kStitchBorerOn:
    case kStitchBorerOff:
        return true;
    default:
        return false;
    }
}

// Why the integer written as text cannot stand in field (an index into
// kStitchFields), to follow the field's name in a message: "256 is outside
// 0..255"; empty when it can. fits tells whether the integer fitted the
// reader's type, value being the integer if it did.
std::string StitchValueFault(int field, std::string_view text, bool fits, long long value);

inline StitchValues ValuesOf(const TevStitch& s) {
    const TevSaurer r = s.getSaurer();
    return {s.getFlags(), s.getPoint().x, s.getPoint().y, s.getColor(), r.code, r.arg1, r.arg2};
}

// Adds a stitch of these values (in range) to the design. The stitch is a
// copy of one that was not just written, filled where the list keeps it: a
// copy of one just built on the stack would stall the processor on every
// stitch.
inline void AddStitch(TevXArray<TevStitch>& design, const StitchValues& v) {
    static const TevStitch blank;
    TevStitch& s = design.add(blank);
    s.setFlags(static_cast<unsigned char>(v[0]));
    s.setPoint(TevCoord<short>(static_cast<short>(v[1]), static_cast<short>(v[2])));
    s.setColor(static_cast<unsigned char>(v[3]));
    TevSaurer r;
    r.code = static_cast<std::uint8_t>(v[4]);
    r.arg1 = static_cast<std::int16_t>(v[5]);
    r.arg2 = static_cast<std::int16_t>(v[6]);
    s.setSaurer(r);
}

#endif
