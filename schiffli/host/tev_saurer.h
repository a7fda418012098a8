/*
 * Holds a code with two signed 16-bit arguments and converts them to and from five bytes, high
 * byte first whatever the byte order of the host.
 */
#ifndef SCHIFFLI_HOST_TEV_SAURER_H
#define SCHIFFLI_HOST_TEV_SAURER_H

#include <cstdint>

// The machine record of a stitch. Its 5-byte form is one PAT record:
// code, arg1 high, arg1 low, arg2 high, arg2 low.
struct TevSaurer {
    static constexpr int kSize = 5;

    std::uint8_t code = 0;
    std::int16_t arg1 = 0;
    std::int16_t arg2 = 0;

    // Returns false and leaves out untouched when size is below kSize.
    bool save(unsigned char* out, int size) const {
        if (size < kSize)
            return false;
        // Shifts work on the unsigned pattern: -2 is 0xFFFE and is written as FF, FE.
        const auto a1 = static_cast<std::uint16_t>(arg1);
        const auto a2 = static_cast<std::uint16_t>(arg2);
        out[0] = code;
        out[1] = static_cast<unsigned char>(a1 >> 8);
        out[2] = static_cast<unsigned char>(a1 & 0xFF);
        out[3] = static_cast<unsigned char>(a2 >> 8);
        out[4] = static_cast<unsigned char>(a2 & 0xFF);
        return true;
    }

    bool operator==(const TevSaurer& o) const {
        return code == o.code && arg1 == o.arg1 && arg2 == o.arg2;
    }
    bool operator!=(const TevSaurer& o) const { return !(*this == o); }

    // Too short an input leaves the old values in place, with no sign to the caller.
    void load(unsigned char* in, int size) {
        if (size < kSize)
            return;
        code = in[0];
        arg1 = static_cast<std::int16_t>((in[1] << 8) | in[2]);
        arg2 = static_cast<std::int16_t>((in[3] << 8) | in[4]);
    }
};

#endif
