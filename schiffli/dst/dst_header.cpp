#include "schiffli/dst/dst_header.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

long WidestValue(std::size_t digits) {
    long v = 0;
    for (std::size_t i = 0; i < digits; ++i)
        v = v * 10 + 9;
    return v;
}

std::string RightAligned(long magnitude, std::size_t width) {
    std::string digits = std::to_string(std::min(magnitude, WidestValue(width)));
    return std::string(width - digits.size(), ' ') + digits;
}

std::string PrintableLabel(const std::string& label, std::size_t width) {
    std::string out;
    for (unsigned char c : label) {
        if (out.size() == width)
            break;
        if (c >= 0x80 && c < 0xC0)
            continue; // the rest of a UTF-8 character already replaced
        out += (c >= 0x20 && c < 0x7F) ? char(c) : '_';
    }
    return out + std::string(width - out.size(), ' ');
}

std::string FieldValue(const DstField& field, long value) {
    switch (field.kind) {
    case DstFieldKind::kCount:
        return RightAligned(std::max(value, 0L), field.width);
    case DstFieldKind::kSigned:
        return (value < 0 ? "-" : "+") + RightAligned(std::labs(value), field.width - 1);
    default:
        return std::string();
    }
}

// Accepts blanks around the number and an optional sign, nothing else.
std::optional<long> ParseNumber(const unsigned char* p, std::size_t width) {
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < width && p[i] == ' ')
            ++i;
    };
    skipBlanks();
    bool negative = false;
    if (i < width && (p[i] == '+' || p[i] == '-'))
        negative = p[i++] == '-';
    skipBlanks();
    if (i == width || p[i] < '0' || p[i] > '9')
        return std::nullopt;
    long v = 0;
    while (i < width && p[i] >= '0' && p[i] <= '9')
        v = v * 10 + (p[i++] - '0');
    skipBlanks();
    if (i != width)
        return std::nullopt;
    return negative ? -v : v;
}

// The field a piece opens, by its key; kDstFieldCount for none.
std::size_t FieldOf(const unsigned char* data, const DstHeaderPiece& piece) {
    if (piece.length < kDstKeySize)
        return kDstFieldCount;
    for (std::size_t i = 0; i < kDstFields.size(); ++i)
        if (std::memcmp(data + piece.offset, kDstFields[i].key, kDstKeySize) == 0)
            return i;
    return kDstFieldCount;
}

bool ClosedByCr(const unsigned char* data, const DstHeaderPiece& piece) {
    const std::size_t end = piece.offset + piece.length;
    return end < kDstHeaderSize && data[end] == kDstFieldEnd;
}

// The longest value a number may have: wider ones are not numbers we keep.
constexpr std::size_t kLongestNumber = 12;

} // namespace

long DstFieldLargest(const DstField& field) {
    return WidestValue(field.kind == DstFieldKind::kSigned ? field.width - 1 : field.width);
}

DstHeaderBytes FormatDstHeader(const DstHeader& header) {
    const std::array<long, kDstFieldCount> numbers = {
        0,           header.stitchCount, header.colorCount, header.maxX, header.minX, header.maxY,
        header.minY, header.lastX,       header.lastY,      0,           0,           0};
    DstHeaderBytes bytes;
    bytes.fill(kDstHeaderPad);
    for (std::size_t i = 0; i < kDstFields.size(); ++i) {
        const DstField& field = kDstFields[i];
        std::string value = i == kDstLabel        ? PrintableLabel(header.label, field.width)
                            : i == kDstPrevDesign ? kDstPrevDesignValue
                                                  : FieldValue(field, numbers[i]);
        std::string text = field.key + value;
        std::copy(text.begin(), text.end(), bytes.begin() + long(field.offset));
        bytes[DstFieldEnd(field)] = kDstFieldEnd;
    }
    bytes[kDstHeaderEndOffset] = kDstHeaderEnd;
    return bytes;
}

std::vector<DstHeaderPiece> DstHeaderPieces(const unsigned char* data) {
    std::vector<DstHeaderPiece> pieces;
    std::size_t start = 0;
    for (std::size_t i = 0; i < kDstHeaderSize; ++i) {
        if (data[i] == kDstHeaderEnd && i == start)
            return pieces;
        if (data[i] == kDstFieldEnd) {
            pieces.push_back({start, i - start});
            start = i + 1;
        }
    }
    if (start < kDstHeaderSize)
        pieces.push_back({start, kDstHeaderSize - start});
    return pieces;
}

DstParsedHeader ParseDstHeader(const unsigned char* data) {
    DstParsedHeader parsed;
    std::array<bool, kDstFieldCount> found{};
    for (std::size_t i = 0; i < kDstFields.size(); ++i)
        parsed.offsets[i] = kDstFields[i].offset;
    const std::vector<DstHeaderPiece> pieces = DstHeaderPieces(data);
    for (const DstHeaderPiece& piece : pieces) {
        const std::size_t i = FieldOf(data, piece);
        if (i == kDstFieldCount || found[i])
            continue;
        found[i] = true;
        parsed.offsets[i] = piece.offset;
        const unsigned char* value = data + piece.offset + kDstKeySize;
        const std::size_t width = piece.length - kDstKeySize;
        if (i == kDstLabel) {
            parsed.hasLabel = true;
            for (std::size_t k = 0; k < width && value[k] != 0 && value[k] != kDstHeaderEnd; ++k)
                parsed.label += (value[k] >= 0x20 && value[k] < 0x7F) ? char(value[k]) : '_';
            parsed.label.erase(parsed.label.find_last_not_of(' ') + 1);
        } else if (kDstFields[i].kind != DstFieldKind::kText && width <= kLongestNumber &&
                   ClosedByCr(data, piece)) {
            parsed.values[i] = ParseNumber(value, width);
        }
    }
    return parsed;
}
