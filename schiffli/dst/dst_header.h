#ifndef SCHIFFLI_DST_DST_HEADER_H
#define SCHIFFLI_DST_DST_HEADER_H

#include "schiffli/dst/dst_layout.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

// What a header says about its design, in DST terms (y up, from the start point).
struct DstHeader {
    std::string label;
    long stitchCount = 0;
    long colorCount = 0;
    long maxX = 0, minX = 0, maxY = 0, minY = 0; // minX, minY as magnitudes
    long lastX = 0, lastY = 0;
};

using DstHeaderBytes = std::array<unsigned char, kDstHeaderSize>;

// A value too wide for its field is written as the widest value that fits;
// the label keeps printable ASCII, each other character becomes '_'.
DstHeaderBytes FormatDstHeader(const DstHeader& header);

// The largest magnitude a numeric field can show. A field showing it stands
// for that value or more: a count beyond it has no other form.
long DstFieldLargest(const DstField& field);

// Each field found by its key at the start of the header or behind a CR,
// its value running to the next CR, as other software finds them: a label
// longer than its 16 characters moves the rest and hides none. A field
// read is one whose value is a number; the label is read up to a NUL.
struct DstParsedHeader {
    std::string label;
    bool hasLabel = false;
    std::array<std::optional<long>, kDstFieldCount> values{};
    // Where each field's key was found; for a field not found, where our
    // writer puts it.
    std::array<std::size_t, kDstFieldCount> offsets{};
};

// One field of the header: from its key up to, not with, its CR.
struct DstHeaderPiece {
    std::size_t offset;
    std::size_t length;
};

// The pieces of the header in file order, up to its end-of-text byte; the
// last one may end at the header's end without a CR. data holds at least
// kDstHeaderSize bytes.
std::vector<DstHeaderPiece> DstHeaderPieces(const unsigned char* data);

// data holds at least kDstHeaderSize bytes.
DstParsedHeader ParseDstHeader(const unsigned char* data);

#endif
