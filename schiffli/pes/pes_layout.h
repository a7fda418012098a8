#ifndef SCHIFFLI_PES_PES_LAYOUT_H
#define SCHIFFLI_PES_PES_LAYOUT_H

#include <cstddef>

// The byte layout of a PES file, as far as the design needs it: the PES
// header gives its version and where the PEC block starts; the PEC block
// holds the label, the thread list and the stitch records. One unit 0.1 mm,
// y down. Everything else of the PES header (its own objects and the
// pictures) is not read.

constexpr char kPesMagic[] = "#PES";
constexpr std::size_t kPesMagicSize = 4;
constexpr std::size_t kPesVersionAt = 4; // four digits: "0001" to "0060" and later
constexpr std::size_t kPesVersionSize = 4;
constexpr std::size_t kPesPecOffsetAt = 8; // 32 bits, little-endian
constexpr std::size_t kPesHeaderSize = 12;

// Offsets inside the PEC block.
constexpr std::size_t kPecLabelAt = 0; // "LA:", 16 characters, CR
constexpr std::size_t kPecLabelSize = 16;
constexpr std::size_t kPecLastThreadAt = 48; // the thread count less one; 0xFF for none
constexpr std::size_t kPecThreadsAt = 49;    // a palette index per thread
constexpr std::size_t kPecMaxThreads = 463;  // up to the second section
constexpr std::size_t kPecSecondAt = 512;
// From the second section: where the picture starts behind the records (24
// bits), and the design's width and height (16 bits each).
constexpr std::size_t kPecPictureOffsetAt = kPecSecondAt + 2;
constexpr std::size_t kPecWidthAt = kPecSecondAt + 8;
constexpr std::size_t kPecHeightAt = kPecSecondAt + 10;
constexpr std::size_t kPecRecordsAt = kPecSecondAt + 20;

constexpr unsigned char kPecNoThreads = 0xFF;

// Records: x then y, each one byte (7 bits, signed) or, with the long bit,
// two bytes: flags and the top 4 of 12 signed bits, then the low 8.
constexpr unsigned char kPecLongBit = 0x80;
constexpr unsigned char kPecJumpBit = 0x10;
constexpr unsigned char kPecTrimBit = 0x20;
constexpr unsigned char kPecHighBits = 0x0F;
constexpr int kPecShortMax = 63;
constexpr int kPecLongMax = 2047;

// A colour change is these two bytes and one more; the end is one byte.
constexpr unsigned char kPecColorChange[2] = {0xFE, 0xB0};
constexpr std::size_t kPecColorChangeSize = 3;
constexpr unsigned char kPecEnd = 0xFF;

#endif
