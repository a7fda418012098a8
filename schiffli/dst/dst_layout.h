#ifndef SCHIFFLI_DST_DST_LAYOUT_H
#define SCHIFFLI_DST_DST_LAYOUT_H

#include "schiffli/t15/t15_layout.h"

#include <array>
#include <cstddef>

// The byte layout of a DST file, shared by its writer, reader and checker.
// One DST unit is 0.1 mm, as is one design unit; DST's y axis points up.

// ---- Header: ASCII fields, each "KK:" + value + CR, then an end-of-text
// byte and spaces up to the first record.

constexpr std::size_t kDstHeaderSize = 512;
constexpr unsigned char kDstFieldEnd = 0x0D;
constexpr unsigned char kDstHeaderEnd = 0x1A;
constexpr unsigned char kDstHeaderPad = 0x20;

enum class DstFieldKind {
    kText,   // left-aligned, padded with spaces
    kCount,  // unsigned, right-aligned, padded with spaces
    kSigned, // '+' or '-', then the magnitude right-aligned
};

enum DstFieldId {
    kDstLabel,
    kDstStitchCount, // records, the end record among them (some files leave it out)
    kDstColorCount,  // colour-change records
    kDstMaxX,
    kDstMinX, // magnitude of the smallest x
    kDstMaxY,
    kDstMinY,  // magnitude of the smallest y
    kDstLastX, // last point, from the start point
    kDstLastY,
    kDstPrevX, // last point of a previous volume: always 0 here
    kDstPrevY,
    kDstPrevDesign,
    kDstFieldCount
};

struct DstField {
    const char* key;    // the three characters that open the field
    std::size_t offset; // of the key, from the start of the file
    std::size_t width;  // of the value, without key and CR
    DstFieldKind kind;
};

constexpr std::size_t kDstKeySize = 3;

constexpr std::array<DstField, kDstFieldCount> kDstFields = {{
    {"LA:", 0, 16, DstFieldKind::kText},
    {"ST:", 20, 7, DstFieldKind::kCount},
    {"CO:", 31, 3, DstFieldKind::kCount},
    {"+X:", 38, 5, DstFieldKind::kCount},
    {"-X:", 47, 5, DstFieldKind::kCount},
    {"+Y:", 56, 5, DstFieldKind::kCount},
    {"-Y:", 65, 5, DstFieldKind::kCount},
    {"AX:", 74, 6, DstFieldKind::kSigned},
    {"AY:", 84, 6, DstFieldKind::kSigned},
    {"MX:", 94, 6, DstFieldKind::kSigned},
    {"MY:", 104, 6, DstFieldKind::kSigned},
    {"PD:", 114, 6, DstFieldKind::kText},
}};

constexpr const char* kDstPrevDesignValue = "******";

constexpr std::size_t DstFieldEnd(const DstField& f) {
    return f.offset + kDstKeySize + f.width;
}

// Offset of the end-of-text byte, right behind the CR of the last field.
constexpr std::size_t kDstHeaderEndOffset = DstFieldEnd(kDstFields[kDstFieldCount - 1]) + 1;

constexpr bool DstFieldsAreContiguous() {
    for (std::size_t i = 1; i < kDstFields.size(); ++i)
        if (kDstFields[i].offset != DstFieldEnd(kDstFields[i - 1]) + 1)
            return false;
    return kDstFields[0].offset == 0 && kDstHeaderEndOffset < kDstHeaderSize;
}
static_assert(DstFieldsAreContiguous(), "header fields must follow each other");

// ---- Records: 3 bytes, a move of -121..121 per axis in balanced ternary
// (each digit -1, 0 or +1 times 1, 3, 9, 27, 81), plus flags in byte 2.

constexpr std::size_t kDstRecordSize = 3;
constexpr int kDstMaxMove = 121;

// A DST file carries no colour numbers: a reader counts its colour changes
// through the machine's colour numbers.
constexpr int kDstColorsPerCycle = kT15ColorCount;

// Where one ternary digit of both axes lives: a byte and its four bits.
struct DstDigit {
    int weight;
    std::size_t byte;
    unsigned char xPlus, xMinus, yPlus, yMinus;
};

constexpr std::array<DstDigit, 5> kDstDigits = {{
    {1, 0, 0x01, 0x02, 0x80, 0x40},
    {3, 1, 0x01, 0x02, 0x80, 0x40},
    {9, 0, 0x04, 0x08, 0x20, 0x10},
    {27, 1, 0x04, 0x08, 0x20, 0x10},
    {81, 2, 0x04, 0x08, 0x20, 0x10},
}};

// Byte 2 holds the flags and two bits that every record has set.
constexpr std::size_t kDstFlagByte = 2;
constexpr unsigned char kDstJumpBit = 0x80;
constexpr unsigned char kDstColorBit = 0x40;
constexpr unsigned char kDstFixedBits = 0x03;

// The end record: both flags and both y digits of weight 81 together, a
// combination no move uses.
constexpr unsigned char kDstEndMask = 0xF0;
constexpr std::array<unsigned char, kDstRecordSize> kDstEndRecord = {0x00, 0x00, 0xF3};

#endif
