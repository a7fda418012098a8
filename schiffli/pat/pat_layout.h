#ifndef SCHIFFLI_PAT_PAT_LAYOUT_H
#define SCHIFFLI_PAT_PAT_LAYOUT_H

// A PAT file is a flat run of 5-byte records: a code byte, then two
// big-endian signed 16-bit values. That is exactly the 5-byte form of a
// stitch's machine record (TevSaurer::save/load), which is how machine
// commands read from a file travel through a design and back out again.
// Vectors carry (dx, -dy): the machine's y axis runs against the design's.

constexpr int kPatRecordSize = 5;

struct PatRecord {
    unsigned char bytes[kPatRecordSize];
};

constexpr PatRecord kPatHeader[] = {
    {{0xFF, 0xFF, 0x00, 0xA7, 0xE5}},
    {{0xFD, 0x05, 0xF5, 0xE1, 0x00}},
    {{0x85, 0x00, 0x00, 0x00, 0x01}},
};

constexpr PatRecord kPatTrailer[] = {
    {{0x81, 0x00, 0x00, 0x00, 0x00}}, {{0x86, 0x00, 0x00, 0x00, 0x01}},
    {{0x82, 0x00, 0x01, 0x00, 0x00}}, {{0x84, 0x00, 0x00, 0x00, 0x01}},
    {{0x81, 0x00, 0x00, 0x00, 0x00}}, {{0x81, 0x00, 0x00, 0x00, 0x00}},
};

constexpr int kPatHeaderRecords = sizeof kPatHeader / sizeof kPatHeader[0];
constexpr int kPatTrailerRecords = sizeof kPatTrailer / sizeof kPatTrailer[0];

// Codes below this are vectors (a needle move), from it on commands.
constexpr unsigned char kPatFirstCommand = 0x80;

constexpr bool IsPatVector(unsigned char code) {
    return code < kPatFirstCommand;
}

// Vector codes. 0x09 to 0x7F are read as ordinary stitches.
enum PatVectorCode : unsigned char {
    kPatJump = 0x00,
    kPatStitch = 0x01,   // ordinary stitch, and the move before a command
    kPatBorer2 = 0x02,   // inside a borer section
    kPatBorer3 = 0x03,   // inside a borer section, the other borer code
    kPatSharp = 0x04,    // sharp turn after a medium step
    kPatCorner = 0x05,   // wide angle at the stitch
    kPatSection6 = 0x06, // inside section 6
    kPatSection7 = 0x07, // inside section 7
    kPatCommand8 = 0x08, // a command stitch whose record code is 8
};

constexpr bool IsPatBorerCode(unsigned char code) {
    return code == kPatBorer2 || code == kPatBorer3;
}

// Vectors that open their section, or stay in it.
constexpr bool IsPatSectionCode(unsigned char code) {
    return IsPatBorerCode(code) || code == kPatSection6 || code == kPatSection7;
}

// A vector that opens no section: outside every section it gives one stitch
// and changes nothing but the point.
constexpr bool IsPlainPatVector(unsigned char code) {
    return IsPatVector(code) && !IsPatSectionCode(code);
}

// Command codes with a meaning; every other code from 0x80 is skipped.
enum PatCommandCode : unsigned char {
    kPatCommand = 0x83,     // first value: the command
    kPatCommandF7 = 0xF7,   // byte 2: the command's value
    kPatCommandF8 = 0xF8,   // first value: the command
    kPatBorerParam = 0xF9,  // byte 2: parameter of later borer-on stitches
    kPatColorChange = 0xFE, // first value: colour number; byte 4: kept
};

constexpr bool IsKnownPatCommand(unsigned char code) {
    return code == kPatCommand || code == kPatCommandF7 || code == kPatCommandF8 ||
           code == kPatBorerParam || code == kPatColorChange;
}

// Codes of a stitch's machine record that decide how a command stitch
// (type 6) is written and that the reader gives its marker stitches.
enum PatRecordCode : unsigned char {
    kPatRecordOpen6 = 0x79,
    kPatRecordOpen7 = 0x7A,
    kPatRecordCloseSections = 0x78,
    kPatRecordNoCode = 0x7F, // a stitch without a machine code of its own
};

// Written for a command stitch that has no code of its own.
constexpr PatRecord kPatPlainCommand = {{kPatCommand, 0x00, 0x01, 0x00, 0x00}};

// The borer parameter until a kPatBorerParam record sets another.
constexpr unsigned char kPatDefaultBorerParam = 24;

// Colour numbers above this are read as this one.
constexpr int kPatMaxColor = 19;

#endif
