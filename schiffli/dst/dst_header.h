#ifndef SCHIFFLI_DST_DST_HEADER_H
#define SCHIFFLI_DST_DST_HEADER_H

#include "schiffli/dst/dst_layout.h"

#include <array>
#include <optional>
#include <string>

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

// Each numeric field as read, or nothing when its key, value or CR is not
// where it belongs. The label is read up to its CR, NUL or end-of-text.
struct DstParsedHeader {
    std::string label;
    bool hasLabel = false;
    std::array<std::optional<long>, kDstFieldCount> values{};
};

// data holds at least kDstHeaderSize bytes.
DstParsedHeader ParseDstHeader(const unsigned char* data);

#endif
