#ifndef SCHIFFLI_T15_T15_LAYOUT_H
#define SCHIFFLI_T15_T15_LAYOUT_H

#include "schiffli/codec/stitch_type.h"

// A T15 file is the byte image of a punched machine tape: a 192-byte leader,
// 204 zero bytes, then 4-byte records (a command byte and three coordinate
// bytes), a closing run, the end record and zero padding up to a multiple of
// 12 bytes. Bytes 0 to 3 hold the number of 12-byte blocks, little-endian.
// The writer, the reader and the command-line tool all decode and encode
// through these tables.

constexpr int kT15RecordSize = 4;

// Each stop record raises the colour number by one.
constexpr int kT15ColorCount = kColorCycle;
constexpr int kT15BlockSize = 12;
constexpr int kT15BlockCountSize = 4;
constexpr int kT15LeaderSize = 192;
constexpr int kT15HeaderZeros = 204;
constexpr int kT15HeaderSize = kT15LeaderSize + kT15HeaderZeros;

// Readers never look at the leader: they take the first command byte from
// this offset on as the first record. That is C0 behind a lead-in of empty
// records; without one the first record may be a switch or a stop.
constexpr int kT15RecordSearchStart = 256;

// Bytes 0 to 3 stay zero until the block count is known. From offset 12 on
// the leader is a dot-matrix banner readable on the tape: 6-byte cells,
// one byte per column, bit 0 the top row.
constexpr unsigned char kT15Leader[kT15LeaderSize] = {
    0x00, 0x00, 0x00, 0x00, 0x0F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x89, 0x89, 0x89,
    0x89, 0x00, 0x86, 0x89, 0x89, 0x89, 0x71, 0x00, 0x3F, 0x40, 0x80, 0x40, 0x3F, 0x00, 0x8F, 0x89,
    0x89, 0x89, 0x71, 0x00, 0x7E, 0x81, 0x81, 0x81, 0x81, 0x00, 0x7E, 0x81, 0x81, 0x81, 0x7E, 0x00,
    0xFF, 0x04, 0x08, 0x20, 0xFF, 0x00, 0x3F, 0x40, 0x80, 0x40, 0x3F, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x08, 0x10,
    0x24, 0x42, 0x81, 0x00, 0x86, 0x89, 0x89, 0x89, 0x71, 0x00, 0xFC, 0x0A, 0x09, 0x0A, 0xFC, 0x00,
    0x7F, 0x80, 0x80, 0x80, 0x7F, 0x00, 0xFF, 0x19, 0x29, 0x49, 0x86, 0x00, 0xFF, 0x89, 0x89, 0x89,
    0x89, 0x00, 0xFF, 0x19, 0x29, 0x49, 0x86, 0x00, 0x81, 0x42, 0x24, 0x10, 0x08, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x86, 0x89, 0x89, 0x89, 0x7E, 0x00,
    0x08, 0x08, 0x08, 0x08, 0x08, 0x00, 0xFF, 0x04, 0x08, 0x20, 0xFF, 0x00, 0x7E, 0x81, 0x81, 0x81,
    0x7E, 0x00, 0x3F, 0x40, 0x80, 0x40, 0x3F, 0x00, 0x08, 0x08, 0x08, 0x08, 0x08, 0x00, 0x7E, 0xA1,
    0x89, 0x85, 0x7E, 0x00, 0x7E, 0xA1, 0x89, 0x85, 0x7E, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};

struct T15Record {
    unsigned char bytes[kT15RecordSize];
};

// Code 0 with no step: the lead-in, the runs after stops and the closing run.
constexpr T15Record kT15EmptyRecord = {{0xC0, 0x00, 0x00, 0x00}};
// Written once before the padding; bit 4 of its command byte is set, which
// no command code produces, so readers skip it.
constexpr T15Record kT15EndRecord = {{0xD0, 0x00, 0x00, 0x00}};
// A record position starting with this byte is padding.
constexpr unsigned char kT15PaddingByte = 0x00;

// Command codes that mean something to the machine; any other code is a
// plain step.
enum T15Code : unsigned char {
    kT15Step = 0,        // move; a stitch at the end unless jump mode is on
    kT15ToggleJump = 1,  // jump mode: steps move without stitching
    kT15ToggleCode5 = 5, // on for jumps, stops and borer work
    kT15Stop = 6,
    kT15ToggleBorer = 10,
};

// A command byte has bits 6 and 7 set and the 4-bit code in bits 0 to 3 with
// its bit order reversed (code bit 3 in byte bit 0). Reversal is its own
// inverse, so the one table serves both directions.
constexpr unsigned char kT15CommandMark = 0xC0;
constexpr unsigned char kT15NibbleReversed[16] = {0x0, 0x8, 0x4, 0xC, 0x2, 0xA, 0x6, 0xE,
                                                  0x1, 0x9, 0x5, 0xD, 0x3, 0xB, 0x7, 0xF};

// Codes of 16 or more keep their low four bits.
constexpr unsigned char T15CommandByte(unsigned code) {
    return static_cast<unsigned char>(kT15CommandMark | kT15NibbleReversed[code & 0xFu]);
}

// Bits 4 to 7 of the command byte are ignored.
constexpr unsigned char T15CommandCode(unsigned char command) {
    return kT15NibbleReversed[command & 0xFu];
}

// Coordinate bytes never have bits 6 and 7 set.
constexpr bool IsT15CommandByte(unsigned char b) {
    return (b & kT15CommandMark) == kT15CommandMark;
}

// A step component is three balanced base-7 digits (units, sevens,
// forty-nines, each -3..3), so it spans -171..171.
constexpr int kT15MaxStep = 3 + 3 * 7 + 3 * 49;
constexpr int kT15DigitsPerComponent = 3;
constexpr int kT15DigitWeight[kT15DigitsPerComponent] = {1, 7, 49};

// The 3-bit hole code of each digit from -3 to 3: a positive digit punches
// one hole, a negative one the complement of its magnitude's code.
constexpr unsigned char kT15DigitCode[7] = {0b011, 0b101, 0b110, 0b000, 0b001, 0b010, 0b100};

constexpr int kT15DigitBits = 3;
constexpr unsigned kT15DigitMask = 0b111;

// The same table read the other way; 111 is never punched and reads as 0.
struct T15CodeDigits {
    signed char digit[8];
};

constexpr T15CodeDigits MakeT15CodeDigits() {
    T15CodeDigits t{};
    for (int d = -3; d <= 3; ++d)
        t.digit[kT15DigitCode[d + 3]] = static_cast<signed char>(d);
    return t;
}

constexpr T15CodeDigits kT15CodeDigits = MakeT15CodeDigits();

// Bytes A, B and C carry six bits each (bits 6 and 7 are always 0). Taken as
// one 18-bit value with A lowest, they hold the six digit codes in this
// order from bit 0: x units, x sevens, x forty-nines, then the same for y.
constexpr int kT15CoordBytes = 3;
constexpr int kT15CoordByteBits = 6;
constexpr unsigned kT15CoordByteMask = 0x3F;
constexpr int kT15ComponentBits = kT15DigitsPerComponent * kT15DigitBits;

// The three coordinate bytes of a record from the digit codes of x and y,
// each given as 9 bits with the units code lowest.
constexpr void T15PackCoord(unsigned xCodes, unsigned yCodes, unsigned char* abc) {
    const unsigned bits = xCodes | yCodes << kT15ComponentBits;
    for (int i = 0; i < kT15CoordBytes; ++i)
        abc[i] = static_cast<unsigned char>(bits >> (i * kT15CoordByteBits) & kT15CoordByteMask);
}

struct T15Step {
    short x;
    short y;
};

// The value of a component from its three digit codes (9 bits, units code
// lowest); every record decodes two, so each of the 512 is worked out once.
struct T15ComponentValues {
    short value[1u << kT15ComponentBits];
};

constexpr T15ComponentValues MakeT15ComponentValues() {
    T15ComponentValues t{};
    for (unsigned codes = 0; codes < (1u << kT15ComponentBits); ++codes) {
        int v = 0;
        for (int k = 0; k < kT15DigitsPerComponent; ++k)
            v += kT15CodeDigits.digit[codes >> (k * kT15DigitBits) & kT15DigitMask] *
                 kT15DigitWeight[k];
        t.value[codes] = static_cast<short>(v);
    }
    return t;
}

constexpr T15ComponentValues kT15ComponentValues = MakeT15ComponentValues();

// The step of a record from its coordinate bytes A, B and C, in file terms
// (y runs against the design's y axis).
constexpr T15Step T15DecodeStep(unsigned char a, unsigned char b, unsigned char c) {
    const unsigned bits = (a & kT15CoordByteMask) | (b & kT15CoordByteMask) << kT15CoordByteBits |
                          (c & kT15CoordByteMask) << (2 * kT15CoordByteBits);
    constexpr unsigned mask = (1u << kT15ComponentBits) - 1;
    return {kT15ComponentValues.value[bits & mask],
            kT15ComponentValues.value[bits >> kT15ComponentBits & mask]};
}

#endif
