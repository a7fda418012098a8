#include "tools/schiffli/formats/stitch_fields.h"

namespace {

void setX(TevStitch& s, int v) {
    s.setPoint(TevCoord<short>(short(v), s.getPoint().y));
}
void setY(TevStitch& s, int v) {
    s.setPoint(TevCoord<short>(s.getPoint().x, short(v)));
}

template <typename F> void setSaurer(TevStitch& s, F change) {
    TevSaurer record = s.getSaurer();
    change(record);
    s.setSaurer(record);
}

} // namespace

const std::array<StitchField, kStitchFieldCount>& StitchFields() {
    static const std::array<StitchField, kStitchFieldCount> fields = {{
        {"type", 0, 255, [](const TevStitch& s) { return int(s.getFlags()); },
         [](TevStitch& s, int v) { s.setFlags(static_cast<unsigned char>(v)); }},
        {"x", -32768, 32767, [](const TevStitch& s) { return int(s.getPoint().x); }, setX},
        {"y", -32768, 32767, [](const TevStitch& s) { return int(s.getPoint().y); }, setY},
        {"color", 0, 255, [](const TevStitch& s) { return int(s.getColor()); },
         [](TevStitch& s, int v) { s.setColor(static_cast<unsigned char>(v)); }},
        {"code", 0, 255, [](const TevStitch& s) { return int(s.getSaurer().code); },
         [](TevStitch& s, int v) {
             setSaurer(s, [v](TevSaurer& r) { r.code = static_cast<std::uint8_t>(v); });
         }},
        {"arg1", -32768, 32767, [](const TevStitch& s) { return int(s.getSaurer().arg1); },
         [](TevStitch& s, int v) {
             setSaurer(s, [v](TevSaurer& r) { r.arg1 = static_cast<std::int16_t>(v); });
         }},
        {"arg2", -32768, 32767, [](const TevStitch& s) { return int(s.getSaurer().arg2); },
         [](TevStitch& s, int v) {
             setSaurer(s, [v](TevSaurer& r) { r.arg2 = static_cast<std::int16_t>(v); });
         }},
    }};
    return fields;
}
