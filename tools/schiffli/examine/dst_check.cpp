#include "tools/schiffli/examine/dst_check.h"
#include "tools/schiffli/examine/dst_examine.h"
#include "tools/schiffli/examine/record_dump.h"

#include "schiffli/dst/dst_header.h"
#include "schiffli/dst/dst_records.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace {

using HeaderValues = std::array<long, kDstFieldCount>;

// The header values that the records themselves give, and where the walk
// stopped: at a move out of range, the records give no values.
HeaderValues ValuesOfRecords(const unsigned char* data, std::size_t size, MoveWalkEnd& stop) {
    HeaderValues v{};
    long x = 0, y = 0;
    stop = WalkDstRecords(data, size, [&](std::size_t, const DstRecord& r) {
        ++v[kDstStitchCount];
        if (r.kind == DstRecordKind::kColorChange)
            ++v[kDstColorCount];
        x += r.dx;
        y += r.dy;
        v[kDstMaxX] = std::max(v[kDstMaxX], x);
        v[kDstMinX] = std::max(v[kDstMinX], -x);
        v[kDstMaxY] = std::max(v[kDstMaxY], y);
        v[kDstMinY] = std::max(v[kDstMinY], -y);
        return InDesignRange(x, y);
    });
    v[kDstLastX] = x;
    v[kDstLastY] = y;
    return v;
}

void CheckRecords(const unsigned char* data, std::size_t size, const FindingSink& report) {
    long x = 0, y = 0;
    WalkDstRecords(data, size, [&](std::size_t offset, const DstRecord& r) {
        if (r.strayBits)
            report({offset, "record has bits set that no move uses"});
        x += r.dx;
        y += r.dy;
        const bool inRange = InDesignRange(x, y);
        if (!inRange)
            report({offset, "record moves beyond the design's coordinate range"});
        return inRange;
    });
}

// The note on one numeric field, if it has one.
std::optional<Finding> FieldNote(std::size_t i, const DstParsedHeader& header,
                                 const HeaderValues& actual) {
    const DstField& field = kDstFields[i];
    const std::string key(field.key, kDstKeySize);
    const std::size_t offset = header.offsets[i];
    if (!header.values[i])
        return Note(offset, "header field " + key + " is missing or unreadable");
    const long said = *header.values[i];
    // A count too large for its field is written as the largest it shows.
    const bool atMost = said == DstFieldLargest(field) && actual[i] > said;
    // Files count their records with the end record or without it.
    const bool withEnd = i == kDstStitchCount && said == actual[i] + 1;
    if (said == actual[i] || atMost || withEnd)
        return std::nullopt;
    std::string text = "header field " + key + " says " + std::to_string(said) +
                       ", the records give " + std::to_string(actual[i]);
    if (i == kDstStitchCount)
        text += " (" + std::to_string(actual[i] + 1) + " with the end record)";
    return Note(offset, text);
}

// Fields found by their keys may stand in any order: the notes are told in
// the order of their offsets.
void CheckHeader(const unsigned char* data, const HeaderValues& actual, const FindingSink& report) {
    const DstParsedHeader header = ParseDstHeader(data);
    const bool anyField =
        header.hasLabel || std::any_of(header.values.begin(), header.values.end(),
                                       [](const auto& v) { return v.has_value(); });
    if (!anyField) {
        report({0, "no DST header: none of its fields is where it belongs"});
        return;
    }
    std::vector<Finding> notes;
    if (!header.hasLabel)
        notes.push_back(Note(0, "header field LA: is missing"));
    for (std::size_t i = kDstStitchCount; i <= kDstLastY; ++i)
        if (std::optional<Finding> note = FieldNote(i, header, actual))
            notes.push_back(std::move(*note));
    std::stable_sort(notes.begin(), notes.end(),
                     [](const Finding& a, const Finding& b) { return a.offset < b.offset; });
    for (const Finding& note : notes)
        report(note);
}

void CheckEnd(std::size_t size, const MoveWalkEnd& stop, const FindingSink& report) {
    switch (stop.reason) {
    case MoveWalkStop::kEndRecord:
        if (size - stop.offset > kDstRecordSize)
            report(Note(stop.offset + kDstRecordSize,
                        ByteCountText(size - stop.offset - kDstRecordSize) + " behind the end record"));
        break;
    case MoveWalkStop::kEndOfData:
        report({stop.offset, "no end record"});
        if (size > stop.offset)
            report({stop.offset, ByteCountText(size - stop.offset) + ", too few for a whole record"});
        break;
    case MoveWalkStop::kStopped:
        break;
    }
}

} // namespace

// The header is checked against the totals of a first walk, so that the
// findings of the records follow it in a second one.
void CheckDst(const unsigned char* data, std::size_t size, const FindingSink& report) {
    if (size < kDstHeaderSize)
        return report(
            {0, "shorter than the " + std::to_string(kDstHeaderSize) + "-byte DST header"});
    MoveWalkEnd stop{};
    const HeaderValues actual = ValuesOfRecords(data, size, stop);
    if (stop.reason != MoveWalkStop::kStopped)
        CheckHeader(data, actual, report);
    CheckRecords(data, size, report);
    if (actual[kDstStitchCount] == 0)
        report({kDstHeaderSize, "no stitch records behind the DST header"});
    CheckEnd(size, stop, report);
}

void CheckDstFile(const std::string& bytes, const FindingSink& report) {
    CheckDst(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), report);
}
